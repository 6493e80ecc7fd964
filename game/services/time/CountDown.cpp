/*
 * Measures how far a deadline lies from the server-corrected time and formats that distance. The
 * deadline texts go through TimeRemaining, so they never see a negative number and show zeros once
 * the deadline has passed. The local-midnight pair is separate and runs on the device's own clock.
 */
#include "game/services/time/CountDown.h"

#include <cstdlib>

#include "game/framework/utils/StringExtensions.h"
#include "game/services/time/TimeHelper.h"

namespace game {
namespace {

// At least two characters, "0" in front; longer numbers stay whole.
std::string Padded(long long n) {
    std::string text = StringExtensions::AsString(static_cast<int>(n));
    if (text.size() < 2) {
        text.insert(0, 2 - text.size(), '0');
    }
    return text;
}

std::string HourAndMin(long long s, int hour) {
    // 180600 seconds give 180600 / 3600 = 50 hours and 3010 % 60 = 10 minutes, so "50:10".
    // Leftover seconds are dropped, not rounded.
    return Padded(std::llabs(s / hour)) + ":" + Padded(std::llabs(s / 60) % 60);
}

}  // namespace

int CountDown::TimeRemaining(engine::DateTime time) const {
    if (time == engine::DateTime::MinValue()) {
        return 0;
    }
    // Both stamps are ints, so the subtraction is done in 64 bits to keep far-apart dates from
    // overflowing.
    const long long left = static_cast<long long>(TimeHelper::ToTimeStamp(time)) -
                           TimeHelper::ToTimeStamp(TimeHelper::GetServerTimeUTC());
    return left > 0 ? static_cast<int>(left) : 0;
}

std::string CountDown::GetDayAndHour(engine::DateTime time) const {
    const int s = TimeRemaining(time);
    const int d = s / Day;
    const int h = (s / Hour) % 24;
    // 190800 seconds give 2 days and 53 % 24 = 5 hours, so "02d 05h". Under one hour both are 0
    // and the text changes to minutes and seconds: 429 gives "07:09".
    if (d != 0 || h != 0) {
        return Padded(d) + "d " + Padded(h) + "h";
    }
    return Padded(s / 60) + ":" + Padded(s % 60);
}

std::string CountDown::GetHourAndMin(engine::DateTime time) const {
    return HourAndMin(TimeRemaining(time), Hour);
}

std::string CountDown::GetMinAndSecond(engine::DateTime time) const {
    const long long s = TimeRemaining(time);
    return Padded(std::llabs(s / 60)) + ":" + Padded(std::llabs(s % 60));
}

// Both times are local, so the zone offset cancels out in the difference. At 23:59:30 the result
// is 30; exactly at midnight it is a full 86400, as the next midnight is meant.
int CountDown::GetTomorrwTime() const {
    const engine::DateTime now = TimeHelper::LocalTimeNow();
    const engine::DateTime midnight = now.Date().AddDays(1);
    return TimeHelper::ToTimeStamp(midnight) - TimeHelper::ToTimeStamp(now);
}

std::string CountDown::GetLocalHourAndMin() const {
    return HourAndMin(GetTomorrwTime(), Hour);
}

}  // namespace game
