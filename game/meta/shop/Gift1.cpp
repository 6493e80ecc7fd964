/*
 * Dresses one bundle cell from a store item and runs its purchase. Init keeps a copy of the item,
 * picks the green or purple look, then hands over to InitDiscountText, FillRewards and PlaceCoins.
 * OnClick later works from that copy and starts the purchase through the shop's request; its
 * callback announces the result, closes the shop and removes a starter bundle. A Recycle event,
 * such as the one Shop::Close sends, also removes the cell while it is enabled.
 */
#include "game/meta/shop/Gift1.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/ui/RewardedVideo.h"
#include "game/meta/shop/Shop.h"
#include "game/services/HelperLocator.h"
#include "game/services/events/EventCenter.h"
#include "game/services/events/NotificationCenter.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

constexpr const char* kSource = "StoreBunder";
// Distance the coin group moves from its starting x: left for the large piles, right for the
// others.
constexpr float kGroupShift = 5.f;

// Null while there is no LevelManager or it has no image resource, so callers must check; the
// cells are then filled without these pictures.
GameImageResource* Images() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->CurrentGameImageResource.get() : nullptr;
}

// Works by child position and skips what is missing, so a cell with a single child gets an icon
// and no text. The cell is switched on first because an earlier fill may have hidden it.
void SetCell(engine::Transform* cell, engine::SpritePtr icon, const std::string& text) {
    cell->gameObject()->SetActive(true);
    if (cell->childCount() > 0) {
        if (auto* image = cell->GetChild(0)->gameObject()->GetComponent<engine::Image>()) {
            image->setSprite(std::move(icon));
        }
    }
    if (cell->childCount() > 1) {
        if (auto* label = cell->GetChild(1)->gameObject()->GetComponent<engine::Text>()) {
            label->setText(text);
        }
    }
}

}  // namespace

// PlaceCoins shifts from this stored x, not from the current one, so repeated Init calls do not
// push the group further each time. It has to be read before the first Init.
void Gift1::Awake() {
    if (DiamondGroup) {
        diamondGroupX_ = DiamondGroup->anchoredPosition().x;
    }
}

void Gift1::OnEnable() {
    EventCenter::AddListener(this, EventType::Recycle, CallBack::Of(this, &Gift1::Recycle));
}

void Gift1::OnDisable() {
    EventCenter::RemoveListener(EventType::Recycle, CallBack::Of(this, &Gift1::Recycle));
}

// Matches exact amounts only: 1000 gives 3, while 1500 falls through to entry 0.
int Gift1::DiamondSpriteIndex(int coins) {
    switch (coins) {
        case 300:
            return 1;
        case 500:
            return 2;
        case 1000:
            return 3;
        case 2000:
            return 4;
        case 4000:
            return 5;
        case 12500:
            return 6;
        default:
            return 0;
    }
}

void Gift1::Init(const StoreItemData& item, Shop* owner) {
    // Copied by value, so the cell does not depend on the list the item came from. It must be set
    // before InitDiscountText, which reads it.
    storeItems = item;
    shop = owner;
    packageId = item.PackageId();
    const bool starter = item.IsStarterBundle();
    GreenText = starter ? engine::Color::FromBytes(11, 92, 74) : engine::Color::FromBytes(112, 26, 165);
    GreenTextOutline =
        starter ? engine::Color::FromBytes(223, 255, 226) : engine::Color::FromBytes(244, 223, 225);
    if (BagName) {
        BagName->setColor(GreenText);
        if (starter) {
            BagName->setOutlineColor(GreenTextOutline);
        }
        // Step 3 gives the key "strBundle3Header"; a step outside 1 to 6 leaves the name text as
        // it was.
        if (item.StepId >= 1 && item.StepId <= 6) {
            BagName->setText(RewardedVideo::Text("strBundle" + std::to_string(item.StepId) + "Header"));
        }
    }
    if (Bg) {
        Bg->setSprite(starter ? GreenBg : PurpleBg);
    }
    InitDiscountText();
    FillRewards(item, starter);
    PlaceCoins(item.CoinAmount());
    if (Money) {
        Money->setText(item.GetPriceText());
    }
}

// A null key means no ribbon: with no item, or with a discount type of None, the Title object is
// hidden and its text is left alone.
void Gift1::InitDiscountText() {
    const char* key = nullptr;
    if (storeItems) {
        switch (storeItems->DiscountType) {
            case StoreItemDiscountType::BestValue:
                key = "strBestValue";
                break;
            case StoreItemDiscountType::Sale:
                key = "strSaleLower";
                break;
            case StoreItemDiscountType::MostPopular:
                key = "strMostPopular";
                break;
            case StoreItemDiscountType::None:
                break;
        }
    }
    if (Title) {
        Title->SetActive(key != nullptr);
    }
    if (key && TitleText) {
        TitleText->setText(RewardedVideo::Text(key));
    }
}

// Shows one of the two layouts and fills it with a single counter, n, that runs on across the
// rows. Without lives, four rewards fill cells 0 to 3 and the remaining cells are hidden.
void Gift1::FillRewards(const StoreItemData& item, bool starter) {
    const bool lives = item.UnlimitedLivesItem.has_value();
    if (HasLife) {
        HasLife->SetActive(lives);
    }
    if (NoneLife) {
        NoneLife->SetActive(!lives);
    }
    engine::GameObject* layout = lives ? HasLife.get() : NoneLife.get();
    if (!layout) {
        return;
    }
    GameImageResource* images = Images();
    const auto icon = [images](InventoryItemType type) {
        return images ? images->GetInventorySpriteByType(type) : nullptr;
    };
    int n = 0;
    engine::Transform* rows = layout->transform();
    for (int r = 0; r < rows->childCount(); ++r) {
        engine::Transform* row = rows->GetChild(r);
        if (auto* back = row->gameObject()->GetComponent<engine::Image>()) {
            back->setSprite(starter ? GreenGroupSp : PurpleGroupSp);
        }
        for (int c = 0; c < row->childCount(); ++c, ++n) {
            engine::Transform* cell = row->GetChild(c);
            // Cell kLivesCell is kept for the hours, so an Amount of 2 reads "2h", and the rest of
            // its row is hidden.
            if (lives && n == kLivesCell) {
                SetCell(cell, icon(InventoryItemType::UnlimitedLives),
                        std::to_string(item.UnlimitedLivesItem->Amount) + "h");
                for (int rest = c + 1; rest < row->childCount(); ++rest) {
                    row->GetChild(rest)->gameObject()->SetActive(false);
                }
                // The break skips the loop's own ++n, so the whole rest of the row is added here.
                // With the hours at n = 7 as the first of three cells, the next row starts at 10.
                n += row->childCount() - c;
                break;
            }
            if (n < static_cast<int>(item.InventoryItems.size())) {
                const InventoryItem& reward = item.InventoryItems[static_cast<std::size_t>(n)];
                SetCell(cell, icon(reward.RewardType), "x" + std::to_string(reward.Amount));
            } else {
                cell->gameObject()->SetActive(false);
            }
        }
    }
}

// Amount, pile picture, size and shift all follow from the coins: 1000 takes sprite 3 at size 150,
// shifted 5 to the right; 2000 takes sprite 4 at size 195, shifted 5 to the left.
void Gift1::PlaceCoins(int coins) {
    if (Diamond) {
        Diamond->setText(std::to_string(coins));
    }
    const bool large = coins == 2000 || coins == 4000 || coins == 12500;
    DiamondSize = large ? kLargeDiamondSize : kDiamondSize;
    if (DiamondGroup) {
        DiamondGroup->setAnchoredPosition(
            {diamondGroupX_ + (large ? -kGroupShift : kGroupShift), DiamondGroup->anchoredPosition().y});
    }
    if (DiamondSp) {
        GameImageResource* images = Images();
        const auto index = static_cast<std::size_t>(DiamondSpriteIndex(coins));
        // A sprite list that is too short keeps the current picture; the size below is still
        // applied.
        if (images && index < images->DiamondSprite.size()) {
            DiamondSp->setSprite(images->DiamondSprite[index]);
        }
        DiamondSp->setPreserveAspect(true);
        static_cast<engine::RectTransform*>(DiamondSp->transform())->setSizeDelta({DiamondSize, DiamondSize});
    }
}

// A tap does nothing while a purchase is pending, without a shop, or before Init has stored an
// item.
void Gift1::OnClick() {
    AudioManager::Play(AudioTag::UiClick);
    if (!shop || shop->request.Pending() || !storeItems) {
        return;
    }
    // The callback may run after the cell or the shop is gone, so it gets copies of the plain
    // values and Refs that it tests before use.
    engine::Ref<Gift1> self = this;
    engine::Ref<Shop> owner = shop;
    const std::string sku = packageId;
    const int coins = storeItems->CoinAmount();
    const bool starter = storeItems->IsStarterBundle();
    shop->request.Buy(sku, [self, owner, sku, coins, starter](bool success) {
        if (!success) {
            RewardedVideo::ToastInFullScreen("Purchase Failed");
            return;
        }
        // Announced before the broadcasts: UpdateCoin makes the shop read the coin count again, so
        // whatever changes that count must have run by then.
        HelperLocator::GetNotificationCenter().TriggerPurchaseCompleted(sku, kSource);
        EventCenter::BroadCast(EventType::UpdateCoin);
        EventCenter::BroadCast(EventType::LifeUpdate);
        if (DialogManager* dialogs = DialogManager::Instance.get()) {
            dialogs->ShowGetProp(InventoryItemType::Coin, coins);
        }
        if (Shop* view = owner.get()) {
            view->Close();
        }
        // Close returns at once for the home shop, so the starter bundle has to be removed here;
        // UpdateContent then makes the groups measure themselves again.
        if (starter) {
            if (Gift1* cell = self.get()) {
                cell->Recycle();
            }
            EventCenter::BroadCast(EventType::UpdateContent);
        }
    });
}

// Switched off before Destroy, so GiftGroup::CellCount stops counting the cell at once, even if
// the object lingers until the end of the frame.
void Gift1::Recycle() {
    gameObject()->SetActive(false);
    engine::Engine::Get().Destroy(gameObject());
}

}  // namespace game
