/*
 * Fills the limited-time pack's dialog, counts its time down and runs its purchase. Start leads to
 * Init, which takes the running event and the first package item, draws both and starts the
 * countdown; the time shown afterwards comes from that stored event. Buy allows one request at a
 * time. Its answer may arrive after the dialog is gone, so the callback works on copied values and
 * reaches the dialog only through a reference it checks.
 */
#include "game/meta/shop/BeginnerGift.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/ui/RewardedVideo.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/events/EventCenter.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/giftevents/GiftEventHelper.h"
#include "game/services/store/CoinStoreHelper.h"
#include "game/services/store/LimitedTimePackHelper.h"
#include "game/services/time/TimeHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

// No event and an event past its end both give zero: five seconds overdue reads as zero, not minus
// five. TimeIsUp can therefore test for exactly zero.
engine::TimeSpan Left(const std::optional<GiftEvent>& event) {
    if (!event) {
        return engine::TimeSpan();
    }
    const engine::TimeSpan left = GiftEventHelper::LeftDuration(&*event);
    return left.Ticks() > 0 ? left : engine::TimeSpan();
}

}  // namespace

void BeginnerGift::ArrangePopup(engine::Camera* uiCamera) {
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
}

void BeginnerGift::Start() {
    DialogScript::Start();
    Init();
}

void BeginnerGift::Init() {
    currentGiftEvent = LimitedTimePackHelper::RunningEvent();
    // front() needs a non-empty package list; the first entry is the pack on offer.
    const StoreItemData pack = CoinStoreHelper::GetPackageItems().front();
    LevelManager* level = LevelManager::Instance();
    GameImageResource* images = level ? level->CurrentGameImageResource.get() : nullptr;
    // Without image resources the icons come out null, while the amounts and the price are still
    // written.
    const auto icon = [images](InventoryItemType type) {
        return images ? images->GetInventorySpriteByType(type) : nullptr;
    };
    if (engine::Transform* group = PropGroup.get()) {
        for (int n = 0; n < group->childCount(); ++n) {
            engine::Transform* cell = group->GetChild(n);
            engine::SpritePtr sprite;
            std::string text;
            // Cells take the pack's items in order. With three items, cells 0 to 2 show them, cell
            // 7 shows the unlimited lives if the pack has any, and the rest are hidden. An eighth
            // item would take cell 7 from the lives.
            if (n < static_cast<int>(pack.InventoryItems.size())) {
                const InventoryItem& item = pack.InventoryItems[static_cast<std::size_t>(n)];
                sprite = icon(item.RewardType);
                text = "x" + std::to_string(item.Amount);
            } else if (n == kLivesCell && pack.UnlimitedLivesItem) {
                sprite = icon(InventoryItemType::UnlimitedLives);
                text = std::to_string(pack.UnlimitedLivesItem->Amount) + "h";
            }
            // An empty text marks a cell that got nothing, so a filled cell must always set one.
            cell->gameObject()->SetActive(!text.empty());
            // The first child holds the picture and the second the label; a cell with fewer than
            // two children is only shown or hidden.
            if (cell->childCount() > 1) {
                if (auto* image = cell->GetChild(0)->gameObject()->GetComponent<engine::Image>()) {
                    image->setSprite(sprite);
                }
                if (auto* label = cell->GetChild(1)->gameObject()->GetComponent<engine::Text>()) {
                    label->setText(text);
                }
            }
        }
    }
    DiamondCount = pack.CoinAmount();
    if (DiamondText) {
        DiamondText->setText(std::to_string(DiamondCount));
    }
    if (DiamondSp && images) {
        DiamondSp->setSprite(images->GetDiamondSprite(DiamondCount));
        DiamondSp->setPreserveAspect(true);
    }
    if (Price) {
        Price->setText(pack.GetPriceText());
    }
    // Written once here because the routine waits a second before its first update.
    WriteTimeLeft();
    StartCoroutine(UpdateTime(), "BeginnerGift.UpdateTime");
}

bool BeginnerGift::TimeIsUp() const {
    return Left(currentGiftEvent).Ticks() == 0;
}

void BeginnerGift::WriteTimeLeft() {
    if (TimeText) {
        TimeText->setText(TimeHelper::GetPrettyTime(Left(currentGiftEvent), false));
    }
}

engine::Routine BeginnerGift::UpdateTime() {
    // Stops on zero: the offer is over, the text stays at 00:00:00.
    while (currentGiftEvent && !TimeIsUp()) {
        co_yield engine::WaitForSeconds{1.f};
        // Written after the wait and before the next check, so the last pass shows the zero: with
        // 0.4 seconds left it waits one second, writes zero and ends.
        WriteTimeLeft();
    }
}

void BeginnerGift::Buy() {
    AudioManager::Play(AudioTag::UiClose);
    // A second tap during a purchase, or one on a dialog that is already closing, starts nothing.
    if (request.Pending() || AlreadyCloseAndExecute()) {
        return;
    }
    if (LimitedTimePackHelper::IsBought()) {
        LogManager::Warning(LogTags::PURCHASE, "BeginnerGift > The pack was bought already");
        // Leaves by the cancel path instead of paying a second time for the same pack.
        CancelClicked();
        return;
    }
    engine::Ref<BeginnerGift> self = this;
    // Copied now, since the dialog's own count may no longer exist when the answer comes.
    const int coins = DiamondCount;
    const std::string sku(GameConstants::PackageProductId199);
    request.Buy(sku, [self, coins, sku](bool success) {
        if (!success) {
            RewardedVideo::ToastInFullScreen("Purchase Failed");
            return;
        }
        // Paid: the coin store credits the pack and marks it bought, whatever became of the dialog.
        HelperLocator::GetNotificationCenter().TriggerPurchaseCompleted(sku, kSource);
        BeginnerGift* dialog = self.get();
        // A dialog closed meanwhile already ran its cancel; the chain goes on only once.
        const bool open = dialog && !dialog->AlreadyCloseAndExecute();
        // Handed to the reward popup instead of being run here, so the caller's next step waits
        // for that popup.
        Action next = open ? dialog->Cancel : nullptr;
        if (DialogManager* dialogs = DialogManager::Instance.get()) {
            dialogs->ShowGetProp(InventoryItemType::Coin, coins, next);
        }
        EventCenter::BroadCast(EventType::UpdateCountDown);
        EventCenter::BroadCast(EventType::UpdateCoin);
        // Closed last, once its Cancel has been copied and the reward popup asked for.
        if (open) {
            dialog->CloseDialog();
        }
    });
}

}  // namespace game
