/*
 * Fills a dialog with the boosters the player holds and with coin offers for more. Start paints
 * both halves; while the dialog is enabled an UpdateCoin event paints the held counts again, but
 * not the offers. List positions map to booster types through one helper, so the bag, the counts
 * and the offers must keep the same order.
 */
#include "game/meta/shop/WindowProps.h"

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/ui/LevelManager.h"
#include "game/meta/shop/PropsItem.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/events/EventCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

engine::SpritePtr Icon(InventoryItemType type) {
    LevelManager* level = LevelManager::Instance();
    GameImageResource* images = level ? level->CurrentGameImageResource.get() : nullptr;
    return images ? images->GetInventorySpriteByType(type) : nullptr;
}

// Position 0 gives type 9 and position 2 gives type 11. The cast checks no range, so the lists
// must not outrun the booster types.
InventoryItemType Booster(std::size_t j) {
    return static_cast<InventoryItemType>(WindowProps::kFirstBooster + static_cast<int>(j));
}

}  // namespace

void WindowProps::ArrangePopup(engine::Camera* uiCamera) {
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
}

void WindowProps::Start() {
    DialogScript::Start();
    InitBag();
    InitDiamondBuy();
}

void WindowProps::OnEnable() {
    EventCenter::AddListener(this, EventType::UpdateCoin, CallBack::Of(this, &WindowProps::InitBag));
}

void WindowProps::OnDisable() {
    EventCenter::RemoveListener(EventType::UpdateCoin, CallBack::Of(this, &WindowProps::InitBag));
}

void WindowProps::InitBag() {
    InventoryHelper& inventory = HelperLocator::InventoryHelper();
    for (std::size_t j = 0; j < Bag.size(); ++j) {
        if (engine::Image* icon = Bag[j].get()) {
            icon->setSprite(Icon(Booster(j)));
            icon->setPreserveAspect(true);
            static_cast<engine::RectTransform*>(icon->transform())->setSizeDelta({PropSize, PropSize});
        }
        // PropCount may be shorter than Bag or have empty entries; those boosters show an icon
        // without a count.
        if (j < PropCount.size() && PropCount[j]) {
            PropCount[j]->setText("x" + std::to_string(inventory.GetInventoryItemCount(Booster(j))));
        }
    }
}

void WindowProps::InitDiamondBuy() {
    const auto& prices = GameConstants::GameBoostersBundlePriceDic();
    for (std::size_t i = 0; i < DiamondBuyCount.size(); ++i) {
        PropsItem* offer = DiamondBuyCount[i].get();
        // A booster missing from the price table leaves its offer cell as it was, and at() is
        // reached only for keys that exist.
        if (!offer || !prices.ContainsKey(Booster(i))) {
            continue;
        }
        offer->Init(Booster(i), Icon(Booster(i)), kOfferCount, prices.at(Booster(i)));
    }
}

}  // namespace game
