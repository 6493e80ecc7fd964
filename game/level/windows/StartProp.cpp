/*
 * One booster slot of the start window: it shows the stock or the price, and a tap selects, buys
 * or leads to the shop. Init reads stock and price into fields that OnClick later decides by, so
 * it runs again on each UpdateCoin event while the slot is enabled. Opt holds the selection and is
 * flipped by Toggle.
 */
#include "game/level/windows/StartProp.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/level/ui/ILevelMetaDialogs.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/windows/WindowStart.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/events/EventCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

void SetActive(engine::Ref<engine::GameObject>& object, bool on) {
    if (auto* o = object.get()) {
        o->SetActive(on);
    }
}

}  // namespace

void StartProp::Start() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        engine::Ref<StartProp> self = this;
        // The handler holds a Ref and tests it on each click, instead of keeping a bare pointer to
        // the component.
        button->onClick.Subscribe([self] {
            if (self) {
                self->OnClick();
            }
        });
    }
}

void StartProp::OnEnable() {
    EventCenter::AddListener(this, EventType::UpdateCoin, CallBack::Of(this, &StartProp::Init));
}

void StartProp::OnDisable() {
    // Must name the same event and callback as OnEnable, or the listener would not be matched for
    // removal.
    EventCenter::RemoveListener(EventType::UpdateCoin, CallBack::Of(this, &StartProp::Init));
}

void StartProp::Init() {
    Inventory = HelperLocator::InventoryHelper().GetInventoryItemCount(Type);
    if (auto* icon = prop.get()) {
        LevelManager* level = LevelManager::Instance();
        GameImageResource* images = level ? level->CurrentGameImageResource.get() : nullptr;
        engine::SpritePtr sprite = images ? images->GetInventorySpriteByType(Type) : nullptr;
        icon->setSprite(sprite);
        if (sprite) {
            const engine::Vector2 size = sprite->rect().size();
            static_cast<engine::RectTransform*>(icon->transform())->setSizeDelta(size);
            const float longer = std::max(size.x, size.y);
            // Scales by the longer side so the icon fits PropSize with its proportions kept: a 200
            // by 100 sprite and a PropSize of 80 give 0.4, drawn 80 by 40. An empty sprite keeps
            // scale 1.
            const float k = longer > 0.f ? PropSize / longer : 1.f;
            icon->transform()->setLocalScale({k, k, 1.f});
        }
    }
    const auto& prices = GameConstants::GameBoostersPriceDic();
    DiamondCount = prices.ContainsKey(Type) ? prices.at(Type) : 0;
    if (auto* text = DiamondText.get()) {
        text->setText(std::to_string(DiamondCount));
    }
    const bool stock = Inventory > 0;
    // The stock badge and the add sign with its price exclude each other.
    SetActive(Count, stock);
    SetActive(Add, !stock);
    SetActive(Diamond, !stock);
    if (stock) {
        if (auto* text = CountText.get()) {
            text->setText(std::to_string(Inventory));
        }
    }
}

void StartProp::OnClick() {
    WindowStart* dialog = Dialog.get();
    if (!sd) {
        sd = HelperLocator::GetIDataPersister().GetSaveData();
    }
    // The first tap on any slot ends the guide and saves the flag, then goes on as a normal tap.
    if (!sd->UnlockedPreGameBoosterLevel) {
        if (dialog) {
            dialog->Guide(true);
            dialog->HideMask();
        }
        sd->UnlockedPreGameBoosterLevel = true;
        HelperLocator::GetIDataPersister().SetSaveData(sd, true);
    }
    if (Inventory > 0) {
        Toggle();
        return;
    }
    const int coins = HelperLocator::InventoryHelper().GetInventoryItemCount(InventoryItemType::Coin);
    if (coins < DiamondCount) {
        // Too few coins opens the shop only for an unselected slot; a selected one can still be
        // switched off.
        if (!Opt) {
            AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
            ILevelMetaDialogs::Get().ShowShopDialog(nullptr);
            return;
        }
        Toggle();
        return;
    }
    if (Opt) {
        Toggle();
        return;
    }
    // Opt is true for the length of the BuyBooster call and cleared after it, whatever that call
    // did to it.
    Opt = true;
    if (dialog) {
        dialog->BuyBooster(*this);
    }
    Opt = false;
}

void StartProp::Toggle() {
    // Both marks are worked out from the old Opt, so the flip must come last. With 3 in stock and
    // Opt false, both appear and Opt becomes true; the next tap hides both.
    SetActive(Right, !Opt && Inventory > 0);
    SetActive(RightBg, !Opt);
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    Opt = !Opt;
}

}  // namespace game
