/*
 * Turns focus changes into a session count, a set of scheduled reminders and a save. Awake and
 * OnApplicationFocus both lead to HandleFocus, with isInFocus filtering out repeats; from there
 * ActivateNotifications clears the reminders and, on a loss, has SetNotifications build them anew.
 * didSetNotifications is shared by the loss and quit paths so that the set is built once per
 * absence. Each reminder works out its delay in local time, and night hours either move it to the
 * morning or drop it.
 */
#include "game/shell/lifecycle/VellGameApplicationContext.h"

#include <cmath>
#include <exception>
#include <memory>

#include "engine/serial/Value.h"
#include "engine/text/DateTime.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/datastore/IDataService.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/BackendAccount.h"
#include "game/framework/net/BackendCaller.h"
#include "game/framework/net/CommandList.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/QuitSaver.h"
#include "game/services/time/TimeHelper.h"
#include "game/services/translation/LanguageManagerWrapper.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/scenes/SceneManager.h"

namespace game {

namespace {

constexpr const char* kName = "QuilletApplicationContext";
constexpr double kDay = 86400.0;
constexpr double kWeek = 604800.0;
constexpr double kHour = 3600.0;

// Hours 9 to 23 count as day, so 23:59 is still day and 00:00 to 08:59 is night.
bool IsDayHour(int hour) {
    return hour >= 9 && hour <= 23;
}

std::string TimeText(const engine::DateTime& t) {
    return t.ToString("dd-MM-yyyy | HH:mm:ss");
}

// The delay is in seconds from now. Without the plug-in the reminder is logged and dropped.
void Schedule(int delay, const std::string& message, int id) {
    if (VellGameSDK* sdk = VellGameSDK::Instance()) {
        sdk->CreateLocalNotification(delay, "", false, false, message, id);
    } else {
        LogManager::Warning(LogTags::APP_FOCUS,
                            "QuilletApplicationContext > No plug-in bridge for notification {0}", id);
    }
}

void CancelAll() {
    if (VellGameSDK* sdk = VellGameSDK::Instance()) {
        sdk->CancelNotifications();
    }
}

// A reminder after at least `after` seconds, moved on by whole hours out of the night.
void ScheduleDaytimeReminder(double after, int id, const char* key, const char* logText) {
    // The clock is read once, so the delay computed below is measured from the same moment the
    // target was built on.
    const engine::DateTime now = TimeHelper::LocalTimeNow();
    engine::DateTime t = now.AddSeconds(after);
    // Whole hours are added, which keeps the minutes. At 02:30 a 24 hour reminder lands on 02:30
    // the next day, takes seven steps to 09:30, and is scheduled 31 hours ahead, or 111600
    // seconds.
    while (!IsDayHour(t.Hour())) {
        t = t.AddHours(1);
    }
    LogManager::Debug(LogTags::APP_FOCUS, logText, TimeText(t));
    if (auto text = VellGameApplicationContext::GetText(key)) {
        Schedule(static_cast<int>((t - now).TotalSeconds()), *text, id);
    }
}

}  // namespace

// Start-up is handled as a focus gain. Setting the flag first means that a focus event reporting
// true afterwards is dropped by OnApplicationFocus and the period is not counted twice.
void VellGameApplicationContext::Awake() {
    if (!isInFocus) {
        isInFocus = true;
        HandleFocus(true);
    }
}

void VellGameApplicationContext::OnApplicationFocus(bool focusStatus) {
    // A repeated report of the same state must not count another period or rebuild the reminders.
    if (focusStatus == isInFocus) {
        return;
    }
    isInFocus = focusStatus;
    HandleFocus(focusStatus);
}

void VellGameApplicationContext::OnApplicationQuit() {
    LogManager::Debug(LogTags::APP_FOCUS, "QuilletApplicationContext > Application quit");
    // After a focus loss that scheduled the reminders the flag is already set. Calling
    // SetNotifications again would cancel them, and CreateLocalNotification would then refuse to
    // add new ones.
    if (!didSetNotifications) {
        SetNotifications();
    }
}

void VellGameApplicationContext::HandleFocus(bool focusStatus) {
    LogManager::Debug(LogTags::APP_FOCUS, "QuilletApplicationContext > Game focused: {0}",
                      focusStatus ? "True" : "False");
    // The try block covers just the session count and its logging, so a failure there is recorded
    // and the reminders and the save below still run.
    try {
        if (focusStatus) {
            HelperLocator::SessionDataHelper().FocusSessionId += 1;
            LogManager::Debug(LogTags::APP_FOCUS, "QuilletApplicationContext > Focus period {0} begins",
                              HelperLocator::SessionDataHelper().FocusSessionId);
        } else {
            LogManager::Debug(LogTags::APP_FOCUS, "QuilletApplicationContext > Focus lost");
        }
    } catch (const std::exception& e) {
        CrashReports::Record(kName, "Can not resume or pause SornApi", e.what());
        LogManager::Error(LogTags::APP_FOCUS,
                          "QuilletApplicationContext > Can not resume or pause SornApi:{0}", e.what());
    }
    // The period is counted before this point because SendFocusInCommands reads the new
    // FocusSessionId.
    ActivateNotifications(focusStatus);
    if (focusStatus) {
        SendFocusInCommands();
    } else {
        // Both stores at once: the app may be killed while it is away.
        QuitSaver::SaveBoth();
    }
}

void VellGameApplicationContext::ActivateNotifications(bool focusStatus) {
    LogManager::Debug(LogTags::APP_FOCUS, "QuilletApplicationContext > Cancel Local Notifications");
    CancelAll();
    // Must be cleared before SetNotifications, since CreateLocalNotification returns at once while
    // it is set.
    didSetNotifications = false;
    if (!focusStatus) {
        SetNotifications();
    }
}

// Expects didSetNotifications to be false, which both callers ensure. With reminders switched off
// it just cancels, and the flag stays false.
void VellGameApplicationContext::SetNotifications() {
    CancelAll();
    if (IsNotificationsEnabled()) {
        CreateLocalNotification();
    }
}

bool VellGameApplicationContext::IsNotificationsEnabled() {
    IDataService& store = Services::GetDataService();
    const engine::nrbf::Value stored = store.GetValue(DataStoreKey::EnableNotifications);
    if (const bool* enabled = stored.AsBoolean()) {
        return *enabled;
    }
    // No stored boolean means the setting was not chosen yet: it counts as on, and that default is
    // saved so the next read finds it.
    store.SetValue(DataStoreKey::EnableNotifications, true);
    store.Save();
    return true;
}

void VellGameApplicationContext::CreateLocalNotification() {
    if (didSetNotifications) {
        return;
    }
    // Set before the reminders are built, and it stays set even if some of them are skipped for
    // lack of text or for their hour.
    didSetNotifications = true;
    Set24HourNotification();
    SetLivesFullNotification();
    SetFirstLiveNotification();
    SetAfterWeekNotification();
    SetUnlimitedLivesAnHourLeftNotif();
}

void VellGameApplicationContext::Set24HourNotification() {
    ScheduleDaytimeReminder(kDay, k24HourId, "strNot2",
                            "QuilletApplicationContext > Create 24 hour local notification: {0}");
}

void VellGameApplicationContext::SetAfterWeekNotification() {
    ScheduleDaytimeReminder(kWeek, kAfterWeekId, "strNot4",
                            "QuilletApplicationContext > Create one week notification notification: {0}");
}

// Skipped while lives are unlimited or when no time remains until they are full. A moment in the
// night is postponed to the morning, unlike the first-life reminder, which is dropped.
void VellGameApplicationContext::SetLivesFullNotification() {
    if (LivesHelper::HasUnlimitedLives()) {
        return;
    }
    const int s = LivesHelper::GetLifeFullRemainingSeconds();
    if (s <= 0) {
        return;
    }
    const int delay = static_cast<int>(CheckAndPostponeNightByDelay(s));
    LogManager::Debug(LogTags::APP_FOCUS, "QuilletApplicationContext > Create Full Life Notification: {0}",
                      TimeText(TimeHelper::LocalTimeNow().AddSeconds(delay)));
    if (auto text = GetText("strNot1")) {
        Schedule(delay, *text, kLivesFullId);
    }
}

// Meant for a player with no lives left; one life or more skips it. If the next life would come in
// the night, nothing is scheduled.
void VellGameApplicationContext::SetFirstLiveNotification() {
    if (LivesHelper::HasUnlimitedLives()) {
        return;
    }
    const int lives = LivesHelper::GetLifeCount();
    if (lives != 0) {
        LogManager::Debug(LogTags::APP_FOCUS,
                          "QuilletApplicationContext > Skipping first life recovered message since there are "
                          "lives. Unlimited:{0} Number:{1}",
                          "False", lives);
        return;
    }
    const int s = LivesHelper::TimeLeftInSecondsForNextLive();
    if (s <= 0) {
        return;
    }
    const engine::DateTime due = TimeHelper::LocalTimeNow().AddSeconds(s);
    if (!IsDayHour(due.Hour())) {
        return;
    }
    LogManager::Debug(LogTags::APP_FOCUS, "QuilletApplicationContext > Create first level notification: {0}",
                      TimeText(due));
    if (auto text = GetText("strNot3")) {
        // Five seconds later than the computed moment, so the life is due before the message
        // appears.
        Schedule(s + 5, *text, kFirstLifeId);
    }
}

// Warns 60 minutes before unlimited lives end, so 60 minutes or less leaves nothing to schedule.
// With 90 minutes left the message is due in 30 minutes, a delay of 1800 seconds; if that falls in
// the night it is dropped.
void VellGameApplicationContext::SetUnlimitedLivesAnHourLeftNotif() {
    const int m = LivesHelper::UnlimitedLivesDurationInMin();
    if (m <= 60) {
        return;
    }
    const engine::DateTime due = TimeHelper::LocalTimeNow().AddMinutes(m - 60);
    if (!IsDayHour(due.Hour())) {
        return;
    }
    LogManager::Debug(LogTags::APP_FOCUS,
                      "QuilletApplicationContext > Create 1h left for unlimited lives notification: {0}",
                      TimeText(due));
    if (auto text = GetText("strNot7")) {
        Schedule((m - 60) * 60, *text, kUnlimitedHourLeftId);
    }
}

// Exceptions end here as an empty result, so one failed text costs one reminder and the others are
// still scheduled.
std::optional<std::string> VellGameApplicationContext::GetText(const std::string& key) {
    try {
        std::string text = TranslationHelper::Instance().GetTextValue(key);
        // The front answers a missing text with its key: a reminder must never show the bare key.
        if (text.empty() || text == key) {
            LogManager::Error(LogTags::APP_FOCUS,
                              "QuilletApplicationContext > No text for {0}, not scheduled", key);
            return std::nullopt;
        }
        return text;
    } catch (const std::exception& e) {
        CrashReports::Record(kName, "Error Fetching Text", e.what());
        LogManager::Error(LogTags::APP_FOCUS, "QuilletApplicationContext > Error Fetching Text: {0}", key);
        return std::nullopt;
    }
}

double VellGameApplicationContext::CheckAndPostponeNightByDelay(double seconds) {
    const engine::DateTime now = TimeHelper::LocalTimeNow();
    LogManager::Debug(LogTags::TOURNAMENT,
                      "> CheckAndPostponeNightByDelay > DateTime.Now: {0} Seconds: {1} ServerToLocal: {2}",
                      TimeText(now), seconds, TimeText(TimeHelper::GetServerTimeLocal()));
    // Uses the hour of the target moment, not the current one. A target of 03:20 gets 9 - 3 = 6
    // hours more and becomes 09:20; one at 08:50 gets one hour and becomes 09:50. From 09:00 on
    // the delay is returned unchanged.
    const int hour = now.AddSeconds(seconds).Hour();
    if (hour > 8) {
        return seconds;
    }
    return seconds + (9 - hour) * kHour;
}

bool VellGameApplicationContext::IsNightByDelay(double seconds) {
    return !IsDayHour(TimeHelper::LocalTimeNow().AddSeconds(seconds).Hour());
}

void VellGameApplicationContext::SendFocusInCommands() {
    const IBackendAccount* account = BackendAccount::Get();
    // Sends nothing outside the map, without a logged-in account, or without a connection.
    // HandleFocus has already raised the count, so a value of 1 is the first focus period and is
    // skipped too.
    if (SceneManager::CurrentSceneName != SceneName::Map || !account || !account->IsSornLoggedIn() ||
        HelperLocator::SessionDataHelper().FocusSessionId <= 1 || !NetworkHelper::CanConnect()) {
        return;
    }
    auto list = std::make_shared<CommandList>();
    if (list->Count() > 0) {
        BackendCaller::DoCallAsync(
            list,
            [](BackendCallResult result, std::shared_ptr<CommandReplies> replies) {
                // Replies are consumed on success alone, and the pointer is checked because a
                // result may come without them.
                if (result == BackendCallResult::SUCCESS && replies) {
                    replies->ConsumeReplies();
                }
            },
            true, false, false, LifeTime::Scene);
    }
}

}  // namespace game
