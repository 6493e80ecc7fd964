/*
 * Runs the weekly VIP dialog: it sells the week, counts down the time left and pays one claim a
 * day while the week lasts. WeeklyVip holds the state and the dialog keeps no copy beyond the
 * countdown's last reading, so UpdateBtnState has to be called after each change. One coroutine
 * updates the clock and notices when the week starts or ends; another blinks the lamps. A purchase
 * reports back through a callback that may outlive the dialog, and a claim closes the dialog and
 * passes the opener's action to the item popup.
 */
#include "game/meta/vip/VIPDialog.h"

#include <map>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/routine/Yield.h"
#include "engine/text/TimeSpan.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/level/ui/RewardedVideo.h"
#include "game/meta/common/RewardPicture.h"
#include "game/meta/common/StorePurchase.h"
#include "game/meta/vip/WeeklyVip.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/events/EventCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/inventory/RewardGrantHelper.h"
#include "game/services/time/TimeHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(on);
    }
}

}  // namespace

void VIPDialog::ArrangePopup(engine::Camera* uiCamera, std::function<void()> onCancel) {
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
    // Kept for OnClickGet, which hands it to the item popup or runs it itself.
    OnCancel = std::move(onCancel);
}

void VIPDialog::Start() {
    DialogScript::Start();
    UpdateState();
    UpdateBtnState();
    if (auto* text = DiamondText.get()) {
        text->setText(std::to_string(GameConstants::FreeVipClaimCoins));
    }
    RewardPicture::Show(ItemIcon.get(), ItemText.get(), DailyItem(), 1, 110.f);
    if (auto* price = PriceText.get()) {
        price->setText(StorePurchase::PriceText(std::string(GameConstants::WeeklyVipSKU), "$7.99"));
    }
    StartCoroutine(LampRoutine(), "VIPDialog.Lamps");
}

InventoryItemType VIPDialog::DailyItem() {
    std::map<InventoryItemType, float> weights;
    for (const auto& [type, weight] : GameConstants::RandomChestInventoryWeightDic()) {
        weights[type] = weight;
    }
    // The result can be None, which OnClickGet has to allow for before it grants the item.
    return HelperLocator::InventoryHelper().GetRandomInventoryItemTypeByWeightDic(weights, 0);
}

void VIPDialog::UpdateBtnState() {
    const bool active = WeeklyVip::IsActive();
    const bool claimed = WeeklyVip::ClaimedToday();
    // Exactly one of the two buttons is on. During the week a claimed day keeps the claim button
    // and adds the mask and the text about tomorrow.
    SetActive(GetBtn, active);
    SetActive(BuyBtn, !active);
    SetActive(Mask, claimed);
    SetActive(TomorrowText, claimed && active);
}

void VIPDialog::UpdateState() {
    // 0 means that no countdown was started yet. A running one is stopped first, or each purchase
    // would leave one more loop updating the same clock.
    if (_countDown != 0) {
        StopCoroutine(_countDown);
    }
    _countDown = StartCoroutine(CountDownRoutine(), "VIPDialog.CountDown");
}

void VIPDialog::RefreshClock() {
    const int left = WeeklyVip::SecondsLeft();
    // With no time left the clock is hidden and its text stays as it was.
    SetActive(Clock, left > 0);
    if (left <= 0) {
        return;
    }
    if (auto* text = TimeLeftText.get()) {
        text->setText(TimeHelper::GetPrettyTime(engine::TimeSpan::FromSeconds(left), false));
    }
}

engine::Routine VIPDialog::CountDownRoutine() {
    // Only changes after this first reading are noticed, so whoever starts the countdown also
    // calls UpdateBtnState, as Start and WeekBtn do.
    bool wasActive = WeeklyVip::IsActive();
    for (;;) {
        RefreshClock();
        // The week ran out while the dialog is open: the claim gives way to the buy button.
        const bool active = WeeklyVip::IsActive();
        if (active != wasActive) {
            UpdateBtnState();
            wasActive = active;
        }
        co_yield engine::WaitForSeconds{1.f};
    }
}

engine::Routine VIPDialog::LampRoutine() {
    for (;;) {
        co_yield engine::WaitForSeconds{kLampPeriod};
        for (auto& lamp : Light) {
            if (engine::GameObject* o = lamp.get()) {
                // Each lamp flips from its own state, so lamps that start out alternating keep
                // alternating.
                o->SetActive(!o->activeSelf());
            }
        }
    }
}

void VIPDialog::WeekBtn() {
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    if (_purchasePending) {
        return;
    }
    if (WeeklyVip::IsActive()) {
        RewardedVideo::ToastInFullScreen("already have");
        return;
    }
    // Set before the request: if the callback ran inside Buy, setting it afterwards would undo the
    // callback's reset and block the button.
    _purchasePending = true;
    engine::Ref<VIPDialog> self = this;
    // Paid for, the coin store starts the week (whether or not the dialog is still open).
    const bool asked =
        StorePurchase::Buy(std::string(GameConstants::WeeklyVipSKU), kPurchaseSource, [self](bool ok) {
            // The reference is asked again at each use, because the dialog can be gone when the
            // answer comes. The toast and the broadcast do not depend on it.
            if (VIPDialog* dialog = self.get()) {
                dialog->_purchasePending = false;
            }
            if (!ok) {
                RewardedVideo::ToastInFullScreen(StorePurchase::kFailedKey);
                return;
            }
            EventCenter::BroadCast(EventType::UpdateCountDown);
            if (VIPDialog* dialog = self.get()) {
                dialog->UpdateBtnState();
                dialog->UpdateState();
            }
        });
    if (!asked) {
        _purchasePending = false;  // pending in another view
    }
}

void VIPDialog::OnClickGet() {
    if (!WeeklyVip::IsActive()) {
        // Left open past the end: nothing is due, the buy button comes back.
        LogManager::Debug(LogTags::DIALOG, "VIPDialog > Claim refused: the VIP has ended");
        UpdateBtnState();
        RewardedVideo::ToastInFullScreen("VipEnded");
        return;
    }
    if (WeeklyVip::ClaimedToday()) {
        RewardedVideo::ToastInFullScreen("Come back tomorrow");
        return;
    }
    // Asked after the two refusals, so they can show their toast with the dialog still open; a
    // true here ends the click with nothing marked or paid.
    if (AlreadyCloseAndExecute()) {
        return;
    }
    // Drawn once for this claim, so the item granted is also the one the popup shows.
    const InventoryItemType item = DailyItem();
    // Marked before the grant, so another click is already refused by the test above.
    WeeklyVip::MarkClaimedToday();
    RewardGrantHelper::Rewards rewards{{InventoryItemType::Coin, GameConstants::FreeVipClaimCoins}};
    if (item != InventoryItemType::None) {
        rewards.emplace_back(item, 1);
    } else {
        LogManager::Error(LogTags::DIALOG, "VIPDialog > The item draw gave nothing; only the coins are paid");
    }
    RewardGrantHelper::Grant(rewards, "VIPDialog");
    EventCenter::BroadCast(EventType::UpdateCoin);
    EventCenter::BroadCast(EventType::UpdateCountDown);
    UpdateBtnState();
    AudioManager::Play(AudioTag::UiClose, PlayMode::Multiple);
    // The popup runs the opener's action when it closes; the dialog's own close runs none.
    CloseDialog();
    if (DialogManager* manager = DialogManager::Instance.get()) {
        // The popup shows a single reward: the item when there is one, else the coins. The coins
        // are granted in both cases.
        if (item != InventoryItemType::None) {
            manager->ShowGetProp(item, 1, OnCancel);
        } else {
            manager->ShowGetProp(InventoryItemType::Coin, GameConstants::FreeVipClaimCoins, OnCancel);
        }
    } else if (OnCancel) {
        // Without a manager no popup will run the opener's action, so it is run here.
        OnCancel();
    }
}

}  // namespace game
