/*
 * Keeps the game's idea of time: a server time that runs on between answers, the device's local
 * time, and conversions and texts for both. The server time is stored as a pair, the time received
 * and the realtime reading at that moment; the current value is the first plus the realtime passed
 * since. Until a server answer arrives, the pair starts from the device clock. A once-a-second
 * watcher raises a flag when a logged-in player's focus session has no server time yet. Clocks and
 * outside services can be replaced through the bind methods, and all state sits in one object that
 * the static reset rebuilds.
 */
#include "game/services/time/TimeHelper.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/time/Clock.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/tasks/Task.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/framework/utils/StringExtensions.h"
#include "game/framework/utils/UnboundHook.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/LifeServerTimeData.h"
#include "game/services/translation/TranslationHelper.h"

namespace game {
namespace {

using engine::DateTime;
using engine::TimeSpan;

const DateTime kEpoch(DateTime::kUnixEpochTicks);

double DefaultRealtime() {
    // Outside a running engine the process-wide steady clock stands in, so time can be read before
    // the engine exists.
    if (const engine::Engine* engine = engine::Engine::Current()) {
        return engine->clock().Now();
    }
    static const engine::SteadyClock steady;
    return steady.Now();
}

struct ClockState {
    TimeHelper::UtcSource utcNow;
    TimeHelper::RealtimeSource realtime;
    // This and serverTimeReceivedAt form one anchor and must be set together; changing only one
    // shifts the server time by the gap between them.
    DateTime serverTimeReceivedTime;
    double serverTimeReceivedAt = 0.0;  // double: a float loses whole seconds after some days of run
    bool isAskingForServerTime = false;
    int lastServerTimeFocusSessionId = -1;
    std::unique_ptr<Task> serverTimeRequestTask;
    engine::Event<> serverTimeReceived;
    std::function<int()> focusSession;
    std::function<bool()> loggedIn;
    IDataPersister* persister = nullptr;
    TimeHelper::Translator translator;

    // Sets the anchor from the device clock, so GetServerTimeUTC gives a usable time before the
    // first server answer. It reads its own members and not TimeHelper's getters, because State()
    // calls it while its static is still being built, and entering State() again at that point is
    // undefined. Session -1 marks that no server time has been received.
    void Restart() {
        serverTimeReceivedTime = (utcNow ? utcNow() : DateTime::UtcNow()).WithKind(engine::DateTimeKind::Utc);
        serverTimeReceivedAt = realtime ? realtime() : DefaultRealtime();
        lastServerTimeFocusSessionId = -1;
    }
};

ClockState& State() {
    // Built on first use, so code running during static initialisation can call in without
    // depending on the order of source files.
    static ClockState state = [] {
        ClockState s;
        s.Restart();
        return s;
    }();
    return state;
}

int FocusSession() {
    const auto& bound = State().focusSession;
    return bound ? bound() : HelperLocator::SessionDataHelper().FocusSessionId;
}

std::string Translate(std::string_view key, const std::string& parameter) {
    const auto& translator = State().translator;
    return translator ? translator(key, parameter)
                      : TranslationHelper::Instance().GetTextValueWithParams(key, parameter);
}

std::string Hhmmss(long long hours, int minutes, int seconds) {
    return TimeHelper::GetPrettyInt(static_cast<int>(hours)) + ":" + TimeHelper::GetPrettyInt(minutes) + ":" +
           TimeHelper::GetPrettyInt(seconds);
}

// Runs until its task is destroyed. The flag goes up only when it is down, the player is logged
// in, and the last server time belongs to another focus session, so one session that already has
// its time does not ask again.
engine::Routine WatchServerTime() {
    for (;;) {
        co_yield engine::WaitForSeconds{1.f};
        ClockState& s = State();
        const int session = FocusSession();
        if (!s.loggedIn) {
            UnboundHook::Report("TimeHelper::BindLoggedIn");
        }
        // The hook is tested before it is called, since calling an empty std::function throws.
        if (!s.isAskingForServerTime && s.loggedIn && s.loggedIn() &&
            s.lastServerTimeFocusSessionId != session) {
            s.isAskingForServerTime = true;
        }
    }
}

}  // namespace

// The anchor has to be taken again after the swap: a realtime reading from the old source means
// nothing against the new one and would make the server time jump. The bound hooks and subscribers
// stay.
void TimeHelper::SetClockSources(UtcSource utcNow, RealtimeSource realtimeSinceStartup) {
    ClockState& s = State();
    s.utcNow = std::move(utcNow);
    s.realtime = std::move(realtimeSinceStartup);
    s.isAskingForServerTime = false;
    s.Restart();
}

DateTime TimeHelper::DeviceUtcNow() {
    const auto& source = State().utcNow;
    // The reading is marked as UTC whatever kind a replaced source gives, since callers convert it
    // to local time.
    return (source ? source() : DateTime::UtcNow()).WithKind(engine::DateTimeKind::Utc);
}

double TimeHelper::RealtimeSinceStartup() {
    const auto& source = State().realtime;
    return source ? source() : DefaultRealtime();
}

// Binding an empty function brings back the session id of the located SessionDataHelper.
void TimeHelper::BindFocusSession(std::function<int()> focusSessionId) {
    State().focusSession = std::move(focusSessionId);
}

// While this is unbound, the watcher reports the hook and raises no request flag.
void TimeHelper::BindLoggedIn(std::function<bool()> isLoggedIn) {
    State().loggedIn = std::move(isLoggedIn);
}

void TimeHelper::BindDataPersister(IDataPersister* persister) {
    // Only the pointer is kept, not ownership: the persister must outlive its use here, or be
    // replaced with null first.
    State().persister = persister;
}

void TimeHelper::BindTranslator(Translator translator) {
    State().translator = std::move(translator);
}

// Takes whole seconds since the Unix epoch. With 1000 received at realtime 50, a read at realtime
// 62.5 gives 1012.5. Storing the focus session tells the watcher that this session has its time.
void TimeHelper::SetServerTime(int timeStamp) {
    ClockState& s = State();
    s.serverTimeReceivedTime = FromTimestamp(timeStamp).WithKind(engine::DateTimeKind::Utc);
    s.serverTimeReceivedAt = RealtimeSinceStartup();
    s.lastServerTimeFocusSessionId = FocusSession();
    // Handlers are called last, so one that reads the server time or the session id gets the new
    // values.
    if (!s.serverTimeReceived.Empty()) {
        s.serverTimeReceived.Invoke();
    }
}

// The device clock takes no part after the anchor is set, so a player changing it during a session
// does not move this time.
DateTime TimeHelper::GetServerTimeUTC() {
    const ClockState& s = State();
    return s.serverTimeReceivedTime.AddSeconds(RealtimeSinceStartup() - s.serverTimeReceivedAt);
}

DateTime TimeHelper::GetServerTimeLocal() {
    return GetServerTimeUTC().ToLocalTime();
}

DateTime TimeHelper::LocalTimeNow() {
    return DeviceUtcNow().ToLocalTime();
}

DateTime TimeHelper::GetLocalTimeWithServerDiff() {
    // The base is the device's local time, not the received server time; the stored difference
    // alone corrects it. LifeTimeData returns a record in every case, so it needs no null check.
    return LocalTimeNow().AddSeconds(LifeTimeData()->ServerDiffSecond);
}

// With no persister bound the default is given silently; a bound one without a record is logged.
// Each default is a new object that belongs to no save file, so changes made to it are not kept.
std::shared_ptr<LifeServerTimeData> TimeHelper::LifeTimeData() {
    if (IDataPersister* persister = State().persister) {
        if (auto data = persister->GetLifeServerTimeData()) {
            return data;
        }
        LogManager::Error(LogTags::TIME,
                          "TimeHelper > The save file gave no lives clock record; using a default");
    }
    return std::make_shared<LifeServerTimeData>();
}

// Keep the returned id: it is the only way to unsubscribe the handler singly.
engine::SubscriptionId TimeHelper::SubscribeServerTimeReceived(std::function<void()> handler) {
    return State().serverTimeReceived.Subscribe(std::move(handler));
}

bool TimeHelper::UnsubscribeServerTimeReceived(engine::SubscriptionId id) {
    return State().serverTimeReceived.Unsubscribe(id);
}

void TimeHelper::Init() {
    ClockState& s = State();
    // A second call keeps the running watcher; two would do the same check twice a second.
    if (s.serverTimeRequestTask) {
        return;
    }
    s.serverTimeRequestTask = std::make_unique<Task>(WatchServerTime(), true, LifeTime::App, 0.f);
}

int TimeHelper::LastServerTimeFocusSessionId() {
    return State().lastServerTimeFocusSessionId;
}

bool TimeHelper::IsAskingForServerTime() {
    return State().isAskingForServerTime;
}

DateTime TimeHelper::FromTimestamp(double timestamp) {
    // The representable range of date-times, in seconds from the epoch.
    constexpr double kMin = -static_cast<double>(DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
    constexpr double kMax =
        static_cast<double>(DateTime::kMaxTicks - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
    // Written as a negated range test so that NaN, for which every comparison is false, lands here
    // too and becomes the smallest date-time.
    if (!(timestamp >= kMin && timestamp <= kMax)) {
        LogManager::Warning(LogTags::TIME, "TimeHelper > Timestamp {0} is outside the calendar; clamped",
                            timestamp);
        return std::isnan(timestamp) || timestamp < kMin ? DateTime::MinValue() : DateTime::MaxValue();
    }
    const double ticks = std::round(timestamp * static_cast<double>(TimeSpan::kTicksPerSecond));
    // Near the ends of the calendar a double cannot hold each tick exactly, so rounding may step
    // just past the limit; the clamp brings it back.
    const auto total = std::clamp(static_cast<std::int64_t>(ticks) + DateTime::kUnixEpochTicks,
                                  std::int64_t{0}, DateTime::kMaxTicks);
    return DateTime(total);
}

// The division drops fractions toward zero. The clamp keeps the result an int: dates past January
// 2038 give 2147483647, and the smallest date-time gives the lowest int.
int TimeHelper::ToTimeStamp(DateTime dt) {
    const std::int64_t seconds = (dt.Ticks() - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
    return static_cast<int>(std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

// Stays in 64 bits, so unlike ToTimeStamp it does not stop at the 32-bit limit.
std::int64_t TimeHelper::UnixTimeUtcNow() {
    return (DeviceUtcNow().Ticks() - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
}

DateTime TimeHelper::GetNextNthMinute(DateTime currentTime, float nThMinute) {
    // The negated test also refuses NaN, and the time then comes back unchanged.
    if (!(nThMinute > 0.f) || !std::isfinite(nThMinute)) {
        LogManager::Warning(LogTags::TIME, "TimeHelper > GetNextNthMinute needs a positive step, not {0}",
                            nThMinute);
        return currentTime;
    }
    const int minutes = currentTime.Minute();
    const DateTime hourStart = currentTime.AddTicks(-(minutes * TimeSpan::kTicksPerMinute) -
                                                    currentTime.Second() * TimeSpan::kTicksPerSecond);
    // Marks are counted from the start of the hour. At 10:07:30 with step 5, floor(7 / 5) + 1 = 2
    // steps give 10:10. On a mark the next one is taken, so 10:10:00 gives 10:15. Steps may pass
    // the hour: 10:58 with step 7 gives 9 steps, or 11:03.
    const double steps = std::floor(static_cast<double>(minutes) / nThMinute) + 1.0;
    return hourStart.AddMinutes(steps * nThMinute);
}

// Gives the midnight that ends the date; a time already at midnight still moves on a whole day.
DateTime TimeHelper::GetNextDay(DateTime currentTime) {
    return currentTime.Date().AddDays(1);
}

// Only the input is lowered, so the day constants must themselves be in lower case to match.
// Unknown text gives Monday, which a caller cannot tell from a real "monday".
engine::DayOfWeek TimeHelper::GetDayEnum(std::string_view day) {
    std::string lower(day);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == SundayStr)
        return engine::DayOfWeek::Sunday;
    if (lower == MondayStr)
        return engine::DayOfWeek::Monday;
    if (lower == TuesdayStr)
        return engine::DayOfWeek::Tuesday;
    if (lower == WednesdayStr)
        return engine::DayOfWeek::Wednesday;
    if (lower == ThursdayStr)
        return engine::DayOfWeek::Thursday;
    if (lower == FridayStr)
        return engine::DayOfWeek::Friday;
    if (lower == SaturdayStr)
        return engine::DayOfWeek::Saturday;
    return engine::DayOfWeek::Monday;
}

std::string TimeHelper::GetPrettyInt(int x) {
    // Widened before taking the absolute value, because the lowest int has no positive counterpart
    // in 32 bits. The sign goes back after padding, so -5 gives "-05".
    const long long magnitude = std::llabs(static_cast<long long>(x));
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) {
        digits.insert(0, 1, '0');
    }
    return x < 0 ? "-" + digits : digits;
}

std::string TimeHelper::GetPrettyTime(TimeSpan t, bool withLeftText) {
    // Below one day the text counts in hours, minutes and seconds. From one day on it shows only
    // days, with the started day counted in: 1 day and 3 hours shows 2.
    if (t.Days() <= 0) {
        const std::string text = Hhmmss(t.Hours(), t.Minutes(), t.Seconds());
        return withLeftText ? Translate("strTimeLeft", text) : text;
    }
    return Translate(withLeftText ? "strDaysLeft" : "strDays", StringExtensions::AsString(t.Days() + 1));
}

std::string TimeHelper::GetPrettyTimeOnlyDigits(TimeSpan t) {
    // Days are folded into the hours, so 2 days and 3 hours begin with "51".
    return Hhmmss(static_cast<long long>(t.Days()) * 24 + t.Hours(), t.Minutes(), t.Seconds());
}

namespace {
// A fresh clock: no server time, no watcher task (its engine has gone), nothing bound.
const bool registered = engine::StaticReset::Register(ResetLayer::Services, "TimeHelper", [] {
    ClockState& s = State();
    // Replacing the whole state also destroys the watcher task and drops the subscribers, so Init
    // and the bind calls are needed again afterwards. Without the Restart that follows, server
    // time would count from a default date-time.
    s = ClockState{};
    s.Restart();
});
}  // namespace

}  // namespace game
