/*
 * Fills a container with coin-pack cells built from the shop's loaded items, then sizes it to its
 * rows. A shop that is not the home one is filled from Start; the home shop goes through HomeInit,
 * after a short delay or on ShopInit, and only while no cell is active. Init reads
 * shop->storeItems, so Shop must have loaded them first. The new height is then passed on by
 * asking the shop to add up its own.
 */
#include "game/meta/shop/GemsGroup.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/meta/shop/Gems.h"
#include "game/meta/shop/Shop.h"
#include "game/services/events/EventCenter.h"

namespace game {

void GemsGroup::OnEnable() {
    EventCenter::AddListener(this, EventType::ShopInit, CallBack::Of(this, &GemsGroup::HomeInit));
    EventCenter::AddListener(this, EventType::UpdateContent,
                             CallBack::Of(this, &GemsGroup::SetContentHeight));
    engine::Ref<GemsGroup> self = this;
    // The Ref is tested when the delay ends, as the group may be gone by then.
    engine::Tweens::DelayedCall(this, 0.1f, [self] {
        if (self) {
            self->HomeInit();
        }
    });
}

void GemsGroup::OnDisable() {
    EventCenter::RemoveListener(EventType::ShopInit, CallBack::Of(this, &GemsGroup::HomeInit));
    EventCenter::RemoveListener(EventType::UpdateContent, CallBack::Of(this, &GemsGroup::SetContentHeight));
}

void GemsGroup::Start() {
    if (shop && !shop->isHome) {
        Init();
    }
}

int GemsGroup::CellCount() const {
    int n = 0;
    for (int i = 0; i < transform()->childCount(); ++i) {
        n += transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    }
    return n;
}

void GemsGroup::HomeInit() {
    // Cells going back to the pool leave at the end of the frame; count only those staying.
    if (shop && shop->isHome && CellCount() == 0) {
        Init();
    }
}

// Adds cells without clearing old ones, so a second call on a filled group would double the packs;
// the count in HomeInit guards against that.
void GemsGroup::Init() {
    if (!shop) {
        LogManager::Error(LogTags::PURCHASE, "GemsGroup > No shop; the coin packs stay empty");
        return;
    }
    const bool freeTaken = Gems::FreePackTakenToday();
    for (const StoreItemData& item : shop->storeItems) {
        if (item.ItemType != StoreItemType::Standart || (item.IsWatchAdsItem() && freeTaken)) {
            continue;
        }
        engine::GameObject* cell = engine::Engine::Get().Instantiate(Gem, transform());
        Gems* gems = cell ? cell->GetComponent<Gems>() : nullptr;
        if (!gems) {
            LogManager::Error(LogTags::PURCHASE, "GemsGroup > Template {0} has no coin pack", Gem);
            continue;
        }
        cell->transform()->setLocalScale({1.f, 1.f, 1.f});
        gems->Init(item, shop.get());
    }
    SetContentHeight();
}

// The cells are counted when the delay ends, not at the call, so changes made right after it are
// included.
void GemsGroup::SetContentHeight() {
    engine::Ref<GemsGroup> self = this;
    engine::Tweens::DelayedCall(this, 0.01f, [self] {
        if (self) {
            self->UpdateContentHeight();
        }
    });
}

void GemsGroup::UpdateContentHeight() {
    auto* rect = static_cast<engine::RectTransform*>(transform());
    // Rounds up to whole rows: 7 cells give (7 + 2) / 3 = 3 rows, 779.7 high; no cells give height
    // 0.
    const int rows = (CellCount() + kColumns - 1) / kColumns;
    rect->setSizeDelta({rect->sizeDelta().x, static_cast<float>(rows) * kRowHeight});
    if (shop && shop->gameObject()->activeInHierarchy()) {
        shop->StartContentHeight();
    }
}

void GemsGroup::Recycle() {
    // Runs backwards, so a cell that leaves its parent at once does not shift those still to
    // visit.
    for (int i = transform()->childCount(); i-- > 0;) {
        if (Gems* cell = transform()->GetChild(i)->gameObject()->GetComponent<Gems>()) {
            cell->Recycle();
        }
    }
}

}  // namespace game
