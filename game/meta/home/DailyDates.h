#pragma once

namespace game {

// The daily reset of the task counters on the whole local date (a visit a month later to the day is
// another day): SaveData's UpdateDay keeps the day of the month, "UpdateDay_date" the whole date beside
// it; an older save without the date compares the day as before.
class DailyDates {
public:
    DailyDates() = delete;

    static constexpr const char* kUpdateDayDate = "UpdateDay_date";

    // True when the task counters were not reset today yet.
    static bool TaskResetDue(int storedUpdateDay);
    // Records today's task reset date beside SaveData's day (the caller stores SaveData).
    static void MarkTaskReset();
};

}  // namespace game
