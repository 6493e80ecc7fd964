/*
 * Builds the list of bundle cells and keeps its height in step with them. Start fills a shop that
 * is not the home one, while HomeInit fills the home shop when it is visible and has no bundles.
 * Both run Init as a coroutine, which loads the store items into a member, adds the cells and sets
 * the height at the end of the frame. AllGift goes through the same stored items to add those the
 * short list left out. Height changes are passed on to the shop.
 */
#include "game/meta/shop/GiftGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/meta/shop/Gift1.h"
#include "game/meta/shop/Shop.h"
#include "game/services/HelperLocator.h"
#include "game/services/events/EventCenter.h"
#include "game/services/inventory/InventoryItemTypeName.h"
#include "game/services/store/CoinStoreHelper.h"

namespace game {

void GiftGroup::OnEnable() {
    EventCenter::AddListener(this, EventType::ShopInit, CallBack::Of(this, &GiftGroup::HomeInit));
    EventCenter::AddListener(this, EventType::UpdateContent,
                             CallBack::Of(this, &GiftGroup::SetContentHeight));
    // On the very first enable the flag is only stored and no delayed fill is set up, so a home
    // list then waits for ShopInit. Later enables try after 0.1 seconds.
    if (StoredPrefs::GetInt(kFirstPlayKey, 0) != 0) {
        engine::Ref<GiftGroup> self = this;
        engine::Tweens::DelayedCall(this, 0.1f, [self] {
            if (self) {
                self->HomeInit();
            }
        });
    } else {
        StoredPrefs::SetInt(kFirstPlayKey, 1);
    }
}

void GiftGroup::OnDisable() {
    EventCenter::RemoveListener(EventType::ShopInit, CallBack::Of(this, &GiftGroup::HomeInit));
    EventCenter::RemoveListener(EventType::UpdateContent, CallBack::Of(this, &GiftGroup::SetContentHeight));
}

void GiftGroup::Start() {
    if (shop && !shop->isHome) {
        StartFill();
    }
}

void GiftGroup::StartFill() {
    StartCoroutine(Init(), "GiftGroup.Init");
}

// Counts active children that carry a Gift1, so recycled cells and helper objects such as a plain
// button add no height.
int GiftGroup::CellCount() const {
    int n = 0;
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::GameObject* child = transform()->GetChild(i)->gameObject();
        n += child->activeSelf() && child->GetComponent<Gift1>() ? 1 : 0;
    }
    return n;
}

// The empty check makes repeated triggers harmless: a ShopInit that arrives while bundles are
// still active adds nothing.
void GiftGroup::HomeInit() {
    if (gameObject()->activeInHierarchy() && shop && shop->gameObject()->activeInHierarchy() &&
        shop->isHome && CellCount() == 0) {
        StartFill();
    }
}

// On a bad template it logs and returns false; the callers then simply go on to the next item.
bool GiftGroup::AddCell(const StoreItemData& item) {
    engine::GameObject* cell = engine::Engine::Get().Instantiate(Gift, transform());
    Gift1* gift = cell ? cell->GetComponent<Gift1>() : nullptr;
    if (!gift) {
        LogManager::Error(LogTags::PURCHASE, "GiftGroup > Template {0} has no bundle", Gift);
        return false;
    }
    cell->transform()->setLocalScale({1.f, 1.f, 1.f});
    gift->Init(item, shop.get());
    return true;
}

engine::Routine GiftGroup::Init() {
    storeItems = HelperLocator::CoinStoreHelper().GetStoreItems(0, false);
    const bool less = shop && shop->isLess;
    if (less) {
        // Reserves the button's room below the cells; AllGift sets it back to 0 when the button
        // goes.
        LessHeight = kLessHeight;
    }
    for (const StoreItemData& item : storeItems) {
        LogManager::Debug(LogTags::PURCHASE, "GiftGroup > {0} with {1} rewards",
                          item.ItemType == StoreItemType::Bundle ? "Bundle" : "Standart",
                          item.InventoryItems.size());
        if (item.ItemType != StoreItemType::Bundle || (less && !item.ShowInLess)) {
            continue;
        }
        AddCell(item);
    }
    if (shop) {
        // Back to the top of the list.
        if (auto* view = dynamic_cast<engine::RectTransform*>(shop->transform())) {
            view->setAnchoredPosition({0.f, 0.f});
        }
    }
    if (Btn) {
        // The cells were added after the button, so it has to be moved behind them to stay at the
        // bottom.
        Btn->transform()->SetAsLastSibling();
        Btn->SetActive(less);
    }
    co_yield engine::WaitForEndOfFrame{};
    UpdateContentHeight();
}

void GiftGroup::SetContentHeight() {
    engine::Ref<GiftGroup> self = this;
    engine::Tweens::DelayedCall(this, 0.01f, [self] {
        if (self) {
            self->UpdateContentHeight();
        }
    });
}

void GiftGroup::UpdateContentHeight() {
    // The children counted include the "show all" button.
    auto* rect = static_cast<engine::RectTransform*>(transform());
    // Two bundles in the short list give 102 + 2 × 303 = 708. With five bundles after "show all",
    // it is 0 + 5 × 303 = 1515.
    rect->setSizeDelta({rect->sizeDelta().x, LessHeight + kCellHeight * static_cast<float>(CellCount())});
    if (shop && shop->gameObject()->activeInHierarchy()) {
        shop->StartContentHeight();
    }
}

// Adds just the bundles Init skipped, by the opposite ShowInLess test, so none appears twice. A
// second call would add them again; hiding the button first prevents a second tap.
void GiftGroup::AllGift() {
    AudioManager::Play(AudioTag::UiClick);
    if (Btn) {
        Btn->SetActive(false);
    }
    const bool less = shop && shop->isLess;
    for (const StoreItemData& item : storeItems) {
        if (item.ItemType == StoreItemType::Bundle && less && !item.ShowInLess) {
            AddCell(item);
        }
    }
    // Cleared before the height is worked out, as the button no longer takes up room.
    LessHeight = 0.f;
    UpdateContentHeight();
}

void GiftGroup::Recycle() {
    for (int i = transform()->childCount(); i-- > 0;) {
        if (Gift1* cell = transform()->GetChild(i)->gameObject()->GetComponent<Gift1>()) {
            cell->Recycle();
        }
    }
}

}  // namespace game
