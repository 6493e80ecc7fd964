/*
 * Draws one coin pack of the shop and handles its tap, either through a rewarded video or a store
 * purchase. The shop calls Init with the item, and Buy picks the path from the flag set there.
 * Both paths go through the shop's single request object, so one pending request blocks every cell
 * of that shop. Answers may come after the cell or shop is gone, so the callbacks use copies and
 * checked references, and broadcast the content update last.
 */
#include "game/meta/shop/Gems.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/ui/RewardedVideo.h"
#include "game/meta/shop/Shop.h"
#include "game/services/HelperLocator.h"
#include "game/services/events/EventCenter.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/giftevents/GiftEventHelper.h"
#include "game/services/inventory/RewardGrantHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/time/NewDayRule.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

constexpr const char* kPaidSource = "StoreStandart";

// Only opens the reward popup; the coins are credited elsewhere.
void ShowCoins(int amount) {
    if (DialogManager* dialogs = DialogManager::Instance.get()) {
        dialogs->ShowGetProp(InventoryItemType::Coin, amount);
    }
}

}  // namespace

// A Recycle broadcast makes each enabled cell remove itself.
void Gems::OnEnable() {
    EventCenter::AddListener(this, EventType::Recycle, CallBack::Of(this, &Gems::Recycle));
}

void Gems::OnDisable() {
    EventCenter::RemoveListener(EventType::Recycle, CallBack::Of(this, &Gems::Recycle));
}

void Gems::Start() {
    FitPicture();
}

bool Gems::FreePackTakenToday() {
    const auto save = HelperLocator::GetIDataPersister().GetSaveData();
    // Zero ticks mean the pack was never taken; a missing save counts the same way.
    if (!save || save->StoreDiamondDate.Ticks() == 0) {
        return false;
    }
    // WatchForCoins stores the moment through FromLocal, so it is turned back to local time before
    // its day is compared.
    const engine::DateTime taken = GiftEventHelper::ToLocal(save->StoreDiamondDate);
    return !NewDayRule::IsNewDay(taken.ToString("yyyy-MM-dd"), taken.Day());
}

void Gems::Init(const StoreItemData& item, Shop* owner) {
    storeItems = item;
    shop = owner;
    // Kept for the callbacks and the picture; the label below shows the same amount.
    Amonut = item.CoinAmount();
    IsWatchAds = item.IsWatchAdsItem();
    packagerId = item.PackageId();
    if (Diamond) {
        Diamond->setText(std::to_string(item.CoinAmount()));
    }
    if (Money) {
        Money->setText(IsWatchAds ? RewardedVideo::Text("strFree") : item.GetPriceText());
    }
    if (Free) {
        Free->SetActive(IsWatchAds);
    }
    if (Fee) {
        Fee->SetActive(!IsWatchAds);
    }
    const std::size_t bg = IsWatchAds ? 1 : 0;
    // A list too short for the index leaves the background as it is.
    if (Bg && bg < BgSp.size()) {
        Bg->setSprite(BgSp[bg]);
    }
    if (DiamondSp) {
        LevelManager* level = LevelManager::Instance();
        if (GameImageResource* images = level ? level->CurrentGameImageResource.get() : nullptr) {
            DiamondSp->setSprite(images->GetDiamondSprite(Amonut));
        }
    }
    // Also called from Start, so the size holds whether or not Init has run.
    FitPicture();
}

void Gems::FitPicture() {
    if (DiamondSp) {
        DiamondSp->setPreserveAspect(true);
        // The box is square, 100 by 100 by default, and the preserved aspect keeps a wide or tall
        // sprite from being stretched to fill it.
        static_cast<engine::RectTransform*>(DiamondSp->transform())->setSizeDelta({DiamondSize, DiamondSize});
    }
}

void Gems::Buy() {
    AudioManager::Play(AudioTag::UiClick);
    // A cell that Init has not given a shop does nothing beyond the click.
    if (!shop || shop->request.Pending()) {
        return;
    }
    if (IsWatchAds) {
        WatchForCoins();
    } else {
        BuyPack();
    }
}

void Gems::WatchForCoins() {
    // The cell may be destroyed while the video plays, so the reward's kind and amount are copied
    // and the cell and shop are held as checkable references.
    engine::Ref<Gems> self = this;
    engine::Ref<Shop> owner = shop;
    const InventoryItemType kind = type;
    const int amount = Amonut;
    const bool asked =
        shop->request.ShowVideo(kFreeCoinsPlacement, [self, owner, kind, amount](bool watched) {
            if (!watched) {
                RewardedVideo::ToastInFullScreen(RewardedVideo::kNotWatched);
                return;
            }
            // Another shop, or an earlier video, may have taken today's pack meanwhile.
            if (FreePackTakenToday()) {
                LogManager::Warning(LogTags::PURCHASE, "Gems > The free pack was already taken today");
                return;
            }
            IDataPersister& persister = HelperLocator::GetIDataPersister();
            if (auto save = persister.GetSaveData()) {
                // The day is stamped and saved before the grant, so a second answer arriving later
                // finds the pack taken and grants nothing.
                save->StoreDiamondDate = GiftEventHelper::FromLocal(NewDayRule::LocalNow());
                persister.SetSaveData(save, true);
            }
            RewardGrantHelper::Grant(kind, amount, "FreeCoins");
            ShowCoins(amount);
            EventCenter::BroadCast(EventType::UpdateCoin);
            // The cell leaves and the shop closes before UpdateContent goes out, so listeners that
            // rebuild no longer count this cell.
            if (Gems* cell = self.get()) {
                cell->Recycle();
            }
            if (Shop* view = owner.get()) {
                view->Close();
            }
            EventCenter::BroadCast(EventType::UpdateContent);
        });
    // A refusal with nothing pending means no answer will come through the callback, so the player
    // is told here.
    if (!asked && !shop->request.Pending()) {
        RewardedVideo::ToastInFullScreen(RewardedVideo::kNoAds);
    }
}

void Gems::BuyPack() {
    engine::Ref<Shop> owner = shop;
    const std::string sku = packagerId;
    const int amount = Amonut;
    // The cell itself is not captured: unlike the free pack, a paid one is not recycled after use.
    shop->request.Buy(sku, [owner, sku, amount](bool success) {
        if (!success) {
            RewardedVideo::ToastInFullScreen("Purchase Failed");
            return;
        }
        // Nothing is granted directly here, unlike the free pack; this notice reports the paid
        // product, and the popup after it only shows the amount.
        HelperLocator::GetNotificationCenter().TriggerPurchaseCompleted(sku, kPaidSource);
        ShowCoins(amount);
        EventCenter::BroadCast(EventType::UpdateCoin);
        if (Shop* view = owner.get()) {
            view->Close();
        }
        EventCenter::BroadCast(EventType::UpdateContent);
    });
}

void Gems::Recycle() {
    // Inactive at once, so a refill in the same frame counts it gone.
    gameObject()->SetActive(false);
    // Destroying the whole object, not just this component, takes the cell out of the grid.
    engine::Engine::Get().Destroy(gameObject());
}

}  // namespace game
