#pragma once

#include <cstdint>

#include "engine/time/FixedStepper.h"

namespace engine {

// Frame timing as the player loop sees it. One instance per engine; the loop advances it once a frame.
class Time {
public:
    // Seconds of the current frame, scaled by the time scale (0 while paused).
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Scaled seconds since start (stands still at time scale 0).
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    // Real seconds since start, read from the clock, also between frames.
    double realtimeSinceStartup() const { return realtime_; }
    std::int64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }

    float fixedDeltaTime() const { return fixed_.FixedTimeStep(); }
    void setFixedDeltaTime(float dt) { fixed_.SetFixedTimeStep(dt); }
    // Scaled time of the fixed step being run, and the number of fixed steps allowed per frame.
    double fixedTime() const { return fixedTime_; }
    int maxFixedStepsPerFrame() const { return fixed_.MaxStepsPerFrame(); }
    void setMaxFixedStepsPerFrame(int n) { fixed_.SetMaxStepsPerFrame(n); }
    // Longest real frame that is counted, so a stall does not jump the game forward.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float dt) { maximumDeltaTime_ = dt; }

    // Player loop only.
    void BeginFrame(double realNow);
    // How many fixed steps this frame runs; advances fixedTime for each.
    int TakeFixedSteps() { return fixed_.TakeSteps(); }
    void AdvanceFixed() { fixedTime_ += static_cast<double>(fixed_.FixedTimeStep()); }

private:
    float deltaTime_ = 0.f;
    float unscaledDeltaTime_ = 0.f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtime_ = 0.0;
    double lastReal_ = -1.0;
    std::int64_t frameCount_ = 0;
    float timeScale_ = 1.f;
    double fixedTime_ = 0.0;
    FixedStepper fixed_{0.02f, 8};
    float maximumDeltaTime_ = 1.f / 3.f;
};

}  // namespace engine
