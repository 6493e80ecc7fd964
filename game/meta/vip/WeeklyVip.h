#pragma once

#include <string_view>

namespace game {

// The weekly VIP's rules, shared by its dialog and its home button: the end date on the server-corrected
// UTC clock, and the daily claim kept in the preference "VIP" (the day of the month) with the whole
// date beside it in "VIP_date", so a visit a month later to the day is a new day. Main thread only.
class WeeklyVip {
public:
    WeeklyVip() = delete;

    static constexpr std::string_view kClaimDayKey = "VIP";
    static constexpr std::string_view kClaimDateKey = "VIP_date";

    // Whole seconds of VIP time left, 0 when none.
    static int SecondsLeft();
    static bool IsActive() { return SecondsLeft() > 0; }
    static bool ClaimedToday();
    // Records today's claim in the preferences and writes them.
    static void MarkClaimedToday();
    // A completed purchase: the week starts now. False, changing nothing, while VIP time remains.
    static bool Activate();
};

}  // namespace game
