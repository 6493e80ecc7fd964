#pragma once

#include <string>

#include "engine/text/DateTime.h"
#include "game/framework/utils/Singleton.h"

namespace game {

// Turns a deadline on the server's UTC clock into the seconds left and short countdown texts. One
// per game (CountDown::Instance()). Main thread only.
class CountDown : public Singleton<CountDown> {
public:
    int Day = 86400;
    int Hour = 3600;

    // 0 for the smallest date-time (no deadline) and for a deadline already passed.
    int TimeRemaining(engine::DateTime time) const;
    // "02d 05h" while a day or an hour is left, else "07:09".
    std::string GetDayAndHour(engine::DateTime time) const;
    // Hours are not capped at 24 ("50:10").
    std::string GetHourAndMin(engine::DateTime time) const;
    // Minutes are not capped at 60 ("75:03").
    std::string GetMinAndSecond(engine::DateTime time) const;
    // Seconds from the device's local time to the next local midnight.
    int GetTomorrwTime() const;
    std::string GetLocalHourAndMin() const;
};

}  // namespace game
