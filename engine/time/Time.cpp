#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realNow) {
    realtime_ = realNow;
    double real = lastReal_ < 0.0 ? 0.0 : realNow - lastReal_;
    lastReal_ = realNow;
    real = std::clamp(real, 0.0, static_cast<double>(maximumDeltaTime_));
    unscaledDeltaTime_ = static_cast<float>(real);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += real;
    time_ += static_cast<double>(deltaTime_);
    fixedAccumulator_ += static_cast<double>(deltaTime_);
    ++frameCount_;
}

int Time::TakeFixedSteps() {
    int steps = 0;
    const double step = fixedDeltaTime_;
    // A small tolerance keeps 0.02 + 0.02 + 0.02 from missing the third step to rounding.
    while (fixedAccumulator_ + 1e-9 >= step && steps < maxFixedSteps_) {
        fixedAccumulator_ -= step;
        ++steps;
    }
    if (steps == maxFixedSteps_ && fixedAccumulator_ > step) {
        fixedAccumulator_ = 0.0;  // drop the backlog instead of spiralling
    }
    return steps;
}

}  // namespace engine
