#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

namespace game {

class IDataPersister;
class Task;
struct LifeServerTimeData;

// The game's clock service: a server clock run from the last time the backend reported, Unix-second
// conversions and the screen texts of time spans. Static, main thread only.
//
// The server clock is the last server time plus the real time elapsed since it arrived, both kept
// exactly (the arrival moment in double seconds), so it does not drift on a long run. Before any server
// time it follows the device's UTC clock.
class TimeHelper {
public:
    TimeHelper() = delete;

    static constexpr std::string_view MondayStr = "monday";
    static constexpr std::string_view TuesdayStr = "tuesday";
    static constexpr std::string_view WednesdayStr = "wednesday";
    static constexpr std::string_view ThursdayStr = "thursday";
    static constexpr std::string_view FridayStr = "friday";
    static constexpr std::string_view SaturdayStr = "saturday";
    static constexpr std::string_view SundayStr = "sunday";

    // Where "now" comes from. The device's UTC clock defaults to the platform's; the real time since
    // start-up defaults to the running engine's clock (a steady clock when no engine runs).
    using UtcSource = std::function<engine::DateTime()>;
    using RealtimeSource = std::function<double()>;
    // Replaces the sources (an empty function restores the default) and starts the server clock afresh
    // from them, as at start-up: no server time received, the focus session -1.
    static void SetClockSources(UtcSource utcNow, RealtimeSource realtimeSinceStartup);
    static engine::DateTime DeviceUtcNow();
    static double RealtimeSinceStartup();

    // What the clock needs of the other services, bound at start-up: the current focus session (unbound:
    // the locator's SessionDataHelper.FocusSessionId), whether the player is logged in to the backend
    // (unbound: not logged in), and the main save file for LifeTimeData (unbound: none).
    static void BindFocusSession(std::function<int()> focusSessionId);
    static void BindLoggedIn(std::function<bool()> isLoggedIn);
    static void BindDataPersister(IDataPersister* persister);

    // Server clock.
    static void SetServerTime(int timeStamp);
    static engine::DateTime GetServerTimeUTC();
    static engine::DateTime GetServerTimeLocal();
    static engine::DateTime LocalTimeNow();
    // The device's local time plus the lives clock's stored difference.
    static engine::DateTime GetLocalTimeWithServerDiff();
    // The lives clock's record, read from the save file on every call; a default record when no save
    // file is bound.
    static std::shared_ptr<LifeServerTimeData> LifeTimeData();
    // Raised after each new server time.
    static engine::SubscriptionId SubscribeServerTimeReceived(std::function<void()> handler);
    static bool UnsubscribeServerTimeReceived(engine::SubscriptionId id);
    // Starts the application-lifetime watcher task once; later calls do nothing.
    static void Init();
    static void AskServerTime() {}

    static int LastServerTimeFocusSessionId();
    static bool IsAskingForServerTime();

    // Conversions. Unix seconds count from 1970-01-01 00:00:00 whatever the date-time's kind.
    static engine::DateTime FromTimestamp(double timestamp);
    static engine::DateTime AsDateTime(double timestamp) { return FromTimestamp(timestamp); }
    // Truncated toward zero and clamped to the signed 32-bit range.
    static int ToTimeStamp(engine::DateTime dt);
    static int AsTimeStamp(engine::DateTime dt) { return ToTimeStamp(dt); }
    static std::int64_t UnixTimeUtcNow();
    // The next whole multiple of n minutes after currentTime, counted from the start of its hour.
    static engine::DateTime GetNextNthMinute(engine::DateTime currentTime, float nThMinute);
    static engine::DateTime GetNextDay(engine::DateTime currentTime);
    // Sunday 0 ... Saturday 6 by the lower-cased name; Monday for anything else.
    static engine::DayOfWeek GetDayEnum(std::string_view day);

    // Formatting.
    // At least two digits; a negative number keeps its sign in front ("-03").
    static std::string GetPrettyInt(int x);
    // hh:mm:ss under a day ("strTimeLeft" around it when asked); "strDays"/"strDaysLeft" with the
    // whole days plus one otherwise.
    static std::string GetPrettyTime(engine::TimeSpan t, bool withLeftText);
    // Total hours, minutes and seconds; the hours are not capped at 24.
    static std::string GetPrettyTimeOnlyDigits(engine::TimeSpan t);

    // A translation with one parameter. Unbound: the translation front (TranslationHelper).
    using Translator = std::function<std::string(std::string_view key, const std::string& parameter)>;
    static void BindTranslator(Translator translator);
};

}  // namespace game
