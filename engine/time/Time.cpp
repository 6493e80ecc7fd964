/*
 * Turns the clock reading into clamped, scaled frame time and feeds it to the fixed stepper.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realNow) {
    realtime_ = realNow;
    // The first frame has no predecessor (lastReal_ is -1), so its delta is 0.
    double real = lastReal_ < 0.0 ? 0.0 : realNow - lastReal_;
    lastReal_ = realNow;
    real = std::clamp(real, 0.0, static_cast<double>(maximumDeltaTime_));
    unscaledDeltaTime_ = static_cast<float>(real);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += real;
    time_ += static_cast<double>(deltaTime_);
    // deltaTime_ is already scaled, hence the factor 1.
    fixed_.Accumulate(deltaTime_, 1.f);
    ++frameCount_;
}

}  // namespace engine
