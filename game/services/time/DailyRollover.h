#pragma once

#include <string>

#include "game/services/persistence/TaskType.h"

namespace game {

class IDataPersister;
struct SaveData;

// The one day-rollover step of the daily features. When the device's local date (the whole date, on
// the game's clock, NewDayRule) differs from that of the last rollover, the day's task counters go
// back to 0 and today's random-chest item is drawn again, and the prize wheel's day starts over: eight
// spins, two VIP spins, every slot open. Every read, raise and draw of a daily counter, a spin count,
// the sign-in or the VIP claim runs it first, so a day that turns while a page stays open is the new day
// at the next touch; it only compares two dates when nothing turned. The sign-in and the VIP claim
// compare their own stored dates and keep nothing here. Main thread only.
class DailyRollover {
public:
    DailyRollover() = delete;

    // The whole date of the last reset of the task counters, beside SaveData's UpdateDay (the day of
    // the month, which older saves kept alone), and the same two for the wheel.
    static constexpr const char* kUpdateDayDate = "UpdateDay_date";
    static constexpr const char* kTurnDayKey = "TurnDay";
    static constexpr const char* kTurnDateKey = "TurnDayDate";
    static constexpr int kWheelSlots = 8;
    static constexpr int kSpinsPerDay = 8;
    static std::string TurnKey(int slot) { return "Turn" + std::to_string(slot); }

    // Rolls the task counters and the wheel over to today when the day turned; true when either did.
    static bool Run();
    // One step of a daily counter (today's, after the rollover) and of its lifetime counter; a task
    // claimed today (-1) stays claimed. The step under CountDailyTask, which the game counts through.
    static void Raise(int& daily, int& history);
    // The one counting of the daily tasks: one step of `type` on the record when the current level
    // index counts (GameRules::CountsDailyTask), else nothing; true when counted. The caller has run the
    // rollover and stores the record.
    static bool CountDailyTask(SaveData& record, TaskType type);
    // The same on the stored record of `persister` (the locator's by default), after the rollover,
    // stored at once; a missing record is logged.
    static bool CountDailyTask(TaskType type, IDataPersister& persister);
    static bool CountDailyTask(TaskType type);
};

}  // namespace game
