#pragma once

#include "engine/text/DateTime.h"
#include "game/services/time/TimeHelper.h"

namespace testing_support {

// The device's UTC clock and the real time since start-up, both moved by hand. Installs itself into
// TimeHelper while it lives and gives the platform's clocks back afterwards.
class FakeClock {
public:
    explicit FakeClock(engine::DateTime utc = engine::DateTime(2024, 3, 10, 12, 0, 0, 0,
                                                               engine::DateTimeKind::Utc),
                       double realtime = 0.0)
        : utc_(utc), realtime_(realtime) {
        game::TimeHelper::SetClockSources([this] { return utc_; }, [this] { return realtime_; });
    }
    ~FakeClock() { game::TimeHelper::SetClockSources(nullptr, nullptr); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    // Time passes for the device and for the run alike.
    void Advance(double seconds) {
        utc_ = utc_.AddSeconds(seconds);
        realtime_ += seconds;
    }
    // The device's clock alone is moved (the player changes it).
    void ShiftDevice(double seconds) { utc_ = utc_.AddSeconds(seconds); }

    engine::DateTime utc() const { return utc_; }
    double realtime() const { return realtime_; }

private:
    engine::DateTime utc_;
    double realtime_;
};

}  // namespace testing_support
