#pragma once

#include <string>
#include <string_view>

#include "engine/text/DateTime.h"

namespace game {

// When the daily features (sign-in, VIP claim, wheel, free pack, task draw) see a new day: the device's
// local date, on the game's clock (TimeHelper), differs from the stored one. The whole date is compared,
// so a visit a month later to the day is a new day; a record from an older save that kept only the day
// of the month compares that day as it always did. Records store TodayKey() beside their day.
class NewDayRule {
public:
    NewDayRule() = delete;

    static engine::DateTime LocalNow();
    // "yyyy-mm-dd" of the local date now.
    static std::string TodayKey();
    static int TodayDayOfMonth();
    // storedDateKey empty: only the day of the month is known (an older save); storedDayOfMonth is then
    // compared with today's. A key that is not a date is logged and treated the same way.
    static bool IsNewDay(std::string_view storedDateKey, int storedDayOfMonth);
    static bool IsDateKey(std::string_view key);
};

}  // namespace game
