#pragma once

namespace game {

// The home page's questions about today, on the whole local date (a visit a month later to the day is
// another day): the last sign-in, the last VIP claim ("VIP" day of the month with "VIP_date" beside it;
// an older save without the date compares the day as before) and the daily reset of the task counters
// (SaveData's UpdateDay with "UpdateDay_date" beside it).
class DailyDates {
public:
    DailyDates() = delete;

    static constexpr const char* kVipDay = "VIP";
    static constexpr const char* kVipDate = "VIP_date";
    static constexpr const char* kUpdateDayDate = "UpdateDay_date";

    static bool SignedInToday();
    static bool VipClaimedToday();
    // True when the task counters were not reset today yet.
    static bool TaskResetDue(int storedUpdateDay);
    // Records today's task reset date beside SaveData's day (the caller stores SaveData).
    static void MarkTaskReset();
};

}  // namespace game
