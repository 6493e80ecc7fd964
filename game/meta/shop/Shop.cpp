/*
 * Loads the store items and coin count for the shop page, and sets the height of its scrolling
 * content. Enabling the page or a ShopInit event reloads the items, which GemsGroup reads from
 * here. The groups call StartContentHeight after resizing themselves, and a coroutine then adds up
 * the children. Close clears, refreshes and destroys the page in a fixed order.
 */
#include "game/meta/shop/Shop.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/services/HelperLocator.h"
#include "game/services/events/EventCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/store/CoinStoreHelper.h"
#include "game/shell/screen/OrientationManager.h"

namespace game {

void Shop::OnEnable() {
    EventCenter::AddListener(this, EventType::UpdateCoin, CallBack::Of(this, &Shop::UpdateCoin));
    EventCenter::AddListener(this, EventType::ShopInit, CallBack::Of(this, &Shop::Init1));
    if (!isHome && OrientationManager::IsIphoneX()) {
        Top = kNotchedTop;
        if (Layout) {
            // The layout padding and Top must agree, because InitContentHeight starts its sum from
            // Top.
            Layout->padding.top = static_cast<float>(Top);
        }
    }
    Init(nullptr, nullptr, "", 0);
}

void Shop::OnDisable() {
    EventCenter::RemoveListener(EventType::UpdateCoin, CallBack::Of(this, &Shop::UpdateCoin));
    EventCenter::RemoveListener(EventType::ShopInit, CallBack::Of(this, &Shop::Init1));
}

void Shop::Init(Action, Action, const std::string& triggerSource, int requiredAmount) {
    UpdateCoin();
    // These two sources ask the store helper for its booster selection; an empty source does not.
    const bool forBoosters = triggerSource == "laser" || triggerSource == "hammer";
    storeItems = HelperLocator::CoinStoreHelper().GetStoreItems(requiredAmount, forBoosters);
}

void Shop::Init1() {
    Init(nullptr, nullptr, "", 0);
}

void Shop::UpdateCoin() {
    if (DiamondText) {
        DiamondText->setText(
            std::to_string(HelperLocator::InventoryHelper().GetInventoryItemCount(InventoryItemType::Coin)));
    }
}

void Shop::Close() {
    // The home shop is not closed, so callers such as the purchase callback may call this on
    // either kind.
    if (isHome) {
        return;
    }
    AudioManager::Play(AudioTag::UiClose);
    // Recycle comes before ShopInit, because a home bundle list refills on ShopInit only once its
    // old cells are inactive.
    EventCenter::BroadCast(EventType::Recycle);
    EventCenter::BroadCast(EventType::UpdateCoin);
    EventCenter::BroadCast(EventType::ShopInit);
    // The page goes first: a Cancel that opens the shop again gets a fresh one.
    if (engine::GameObject* page = parent.get()) {
        engine::Engine::Get().Destroy(page);
    }
    if (Action cancel = Cancel) {
        cancel();
    }
}

void Shop::StartContentHeight() {
    if (gameObject()->activeInHierarchy()) {
        StartCoroutine(InitContentHeight(), "Shop.InitContentHeight");
    }
}

engine::Routine Shop::InitContentHeight() {
    // Waits for the end of the frame, so size changes made by the groups during it are included.
    co_yield engine::WaitForEndOfFrame{};
    auto* rect = static_cast<engine::RectTransform*>(transform());
    float height = static_cast<float>(Top);
    for (int i = 0; i < rect->childCount(); ++i) {
        if (auto* child = dynamic_cast<engine::RectTransform*>(rect->GetChild(i));
            child && child->gameObject()->activeSelf()) {
            // Inactive children take no room. Active ones of 708 and 779.7 give Top + 1487.7 + 2 ×
            // kChildSpacing, as the last child also gets a gap.
            height += child->sizeDelta().y + kChildSpacing;
        }
    }
    rect->setSizeDelta({rect->sizeDelta().x, height});
}

}  // namespace game
