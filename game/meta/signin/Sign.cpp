/*
 * Runs a daily reward cycle on two stored values: the index of the next day to claim and the date
 * of the last claim. Init paints the cells and buttons from them. A tap passes TapOpensClaim, then
 * either pays at once or shows a video whose answer pays double; both ways meet in Pay, which
 * moves the record on, grants the rewards and opens the reward popup. The opener's actions follow
 * that popup, while CloseAfterClaim repaints and closes the dialog itself.
 */
#include "game/meta/signin/Sign.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/sdk/VellAdPosition.h"
#include "game/level/ui/RewardedVideo.h"
#include "game/meta/common/RewardEntries.h"
#include "game/meta/signin/SignItem.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/DailyCheckInData.h"
#include "game/services/events/EventCenter.h"
#include "game/services/inventory/RewardGrantHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/time/NewDayRule.h"
#include "game/services/time/TimeHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

constexpr const char* kSource = "Sign";

// The days the cycle has: the dialog's seven, fewer when the table is short.
int CycleLength(const DailyCheckInData* table) {
    // No table gives length 0, which makes every claim fail the range check in Pay.
    const int entries = table ? static_cast<int>(table->daily_prize_data.size()) : 0;
    return std::min(Sign::kDays, entries);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(on);
    }
}

void SetInteractable(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) {
        if (auto* button = o->GetComponent<engine::Button>()) {
            button->setInteractable(on);
        }
    }
}

void RunAll(const std::vector<std::function<void()>>& actions) {
    for (const auto& action : actions) {
        if (action) {
            action();
        }
    }
}

}  // namespace

void Sign::ArrangePopup(engine::Camera* uiCamera, std::function<void()> cancel) {
    if (cancel) {
        Cancel.push_back(std::move(cancel));
    }
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
}

void Sign::Start() {
    DialogScript::Start();
    Init();
}

bool Sign::ClaimedToday() {
    const engine::DateTime last = HelperLocator::GetIDataPersister().GetSign();
    // The minimum date counts as no claim yet and skips the day comparison.
    if (last == engine::DateTime::MinValue()) {
        return false;
    }
    return !NewDayRule::IsNewDay(last.ToString("yyyy-MM-dd"), last.Day());
}

// Changes only the record passed in; saving it is left to the caller. Init saves when the value
// moved, Pay saves after adding one.
int Sign::NextDay(SaveData& sd) {
    const int length = CycleLength(HelperLocator::GetIDataPersister().GetDailyCheckInData().get());
    int day = sd.DailyDay;
    // kDays itself is a legal value, since the seventh claim leaves it behind. A stored 9 becomes
    // 7 and a stored -2 becomes 0.
    if (day < 0 || day > kDays) {
        LogManager::Error(LogTags::DIALOG, "Sign > The stored sign-in day {0} is out of range; using {1}",
                          day, std::clamp(day, 0, kDays));
        day = std::clamp(day, 0, kDays);
    }
    // The cycle is done: it starts over on the first day that has no claim yet.
    if (day >= length && !ClaimedToday()) {
        // With seven entries a stored 7 stays 7 until the date changes, so the cells keep their
        // ticks that day; on the next day it becomes 0.
        day = 0;
    }
    if (day != sd.DailyDay) {
        sd.DailyDay = day;
    }
    return day;
}

void Sign::Init() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    auto sd = persister.GetSaveData();
    const auto table = persister.GetDailyCheckInData();
    if (!sd) {
        LogManager::Error(LogTags::DIALOG, "Sign > No save record; the sign-in shows nothing");
        return;
    }
    // NextDay may repair or restart the stored day, so the old value is kept to save only on a
    // real change.
    const int before = sd->DailyDay;
    const int day = NextDay(*sd);
    if (day != before) {
        persister.SetSaveData(sd, true);
    }
    const bool claimed = ClaimedToday();
    for (std::size_t i = 0; i < ItemList.size(); ++i) {
        SignItem* item = ItemList[i].get();
        if (!item) {
            continue;
        }
        const bool today = static_cast<int>(i) == day;
        if (auto* back = item->Background.get()) {
            back->setSprite(today && !claimed ? LightBg : NomalBg);
        }
        // The resize must come before item->Init, which divides the cell's current width among its
        // rewards.
        if (today && !claimed && day == kDays - 1) {
            static_cast<engine::RectTransform*>(item->transform())
                ->setSizeDelta({kLastCellWidth, kLastCellHeight});
        }
        if (table && i < table->daily_prize_data.size()) {
            const DailyCheckInInfo& entry = table->daily_prize_data[i];
            item->Init(static_cast<int>(i) < day, entry.day, entry.rewards);
        } else {
            LogManager::Error(LogTags::DIALOG, "Sign > The sign-in table has no day {0}", i + 1);
            // The cell still gets its number and an empty reward list, so icons from an earlier
            // setup are hidden.
            item->Init(static_cast<int>(i) < day, static_cast<int>(i) + 1, {});
        }
    }
    SetInteractable(ClickBtn, !claimed);
    SetInteractable(AdsBtn, !claimed);
    SetActive(ClickBtnMask, claimed);
    SetActive(AdsBtnMask, claimed);
    SetActive(TomorrowText, claimed);
}

bool Sign::Pay(int times, const std::vector<std::function<void()>>& afterPopup) {
    // Checked again here because the video path arrives long after the tap, when the day may have
    // been claimed already.
    if (ClaimedToday()) {
        return false;
    }
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    auto sd = persister.GetSaveData();
    const auto table = persister.GetDailyCheckInData();
    if (!sd) {
        LogManager::Error(LogTags::DIALOG, "Sign > No save record; nothing claimed");
        return false;
    }
    const int day = NextDay(*sd);
    // This also stops a null table, whose length is 0, before it is dereferenced below.
    if (day >= CycleLength(table.get())) {
        LogManager::Error(LogTags::DIALOG, "Sign > No sign-in day {0} to claim", day + 1);
        return false;
    }
    const RewardEntries::List rewards = RewardEntries::Read(
        table->daily_prize_data[static_cast<std::size_t>(day)].rewards, "DailyCheckIn", times);
    // The day is taken and saved with its rewards before anything shows them.
    sd->DailyDay = day + 1;
    persister.SetSaveData(sd, true);
    // The claim date goes in after NextDay has run: written earlier, it would make ClaimedToday
    // true and keep a finished cycle from restarting.
    persister.SetSign(TimeHelper::LocalTimeNow(), true);
    // When Grant reports false, the new day and date are still forced out to storage.
    if (!RewardGrantHelper::Grant(rewards, kSource)) {
        persister.ForceSave();
    }
    LogManager::Debug(LogTags::DIALOG, "Sign > Day {0} claimed x{1}", day + 1, times);
    DialogManager* manager = DialogManager::Instance.get();
    // The popup shows the first reward only, though the whole list went to Grant. With no popup to
    // wait for, the actions run at once.
    if (manager && !rewards.empty()) {
        manager->ShowGetProp(rewards.front().first, rewards.front().second,
                             [afterPopup] { RunAll(afterPopup); });
    } else {
        RunAll(afterPopup);
    }
    EventCenter::BroadCast(EventType::UpdateCoin);
    EventCenter::BroadCast(EventType::UpdateCountDown);
    return true;
}

void Sign::CloseAfterClaim() {
    if (!AlreadyCloseAndExecute()) {
        Init();
        // The opener's action runs once, when the reward popup closes, not with this close.
        CloseDialog();
    }
}

bool Sign::TapOpensClaim() {
    AudioManager::Play(AudioTag::UiClose, PlayMode::Multiple);
    if (_videoPending || AlreadyCloseAndExecute()) {
        return false;
    }
    if (ClaimedToday()) {
        RewardedVideo::ToastInFullScreen("Come back tomorrow");
        return false;
    }
    return true;
}

void Sign::Claim() {
    if (TapOpensClaim() && Pay(1, Cancel)) {
        CloseAfterClaim();
    }
}

void Sign::ADSClaim() {
    if (!TapOpensClaim()) {
        return;
    }
    // The dialog may be destroyed while the video plays, so the callback holds a checked reference
    // and its own copy of the actions; Pay is static and works without the dialog.
    engine::Ref<Sign> self = this;
    const std::vector<std::function<void()>> cancel = Cancel;
    _videoPending = RewardedVideo::Show(VellAdPosition::POSITION_DAILY_CHECKIN, [self, cancel](bool watched) {
        if (Sign* dialog = self.get()) {
            dialog->_videoPending = false;
        }
        if (!watched) {
            RewardedVideo::ToastInFullScreen(RewardedVideo::kNotWatched);
            return;
        }
        // Decided now: a day claimed meanwhile is not paid again, a new day is paid as the next one.
        if (!Pay(2, cancel)) {
            RewardedVideo::ToastInFullScreen("Come back tomorrow");
            if (Sign* dialog = self.get()) {
                dialog->Init();
            }
            return;
        }
        // Looked up anew, as Pay runs listeners and perhaps the opener's actions, which may have
        // removed the dialog.
        if (Sign* dialog = self.get()) {
            dialog->CloseAfterClaim();
        }
    });
    // A refused Show leaves the flag false, so the next tap is taken.
    if (!_videoPending) {
        RewardedVideo::ToastInFullScreen(RewardedVideo::kNoAds);
    }
    EventCenter::BroadCast(EventType::UpdateCountDown);
}

}  // namespace game
