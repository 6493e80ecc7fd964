#pragma once

#include <cstdint>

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

    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0.f ? dt : fixedDeltaTime_; }
    // Scaled time of the fixed step being run, and the number of fixed steps allowed per frame.
    double fixedTime() const { return fixedTime_; }
    int maxFixedStepsPerFrame() const { return maxFixedSteps_; }
    void setMaxFixedStepsPerFrame(int n) { maxFixedSteps_ = n > 0 ? n : 1; }
    // Longest real frame that is counted, so a stall does not jump the game forward.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float dt) { maximumDeltaTime_ = dt; }

    // Player loop only.
    void BeginFrame(double realNow);
    // How many fixed steps this frame runs; advances fixedTime for each.
    int TakeFixedSteps();
    void AdvanceFixed() { fixedTime_ += fixedDeltaTime_ * 1.0; }

private:
    float deltaTime_ = 0.f;
    float unscaledDeltaTime_ = 0.f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtime_ = 0.0;
    double lastReal_ = -1.0;
    std::int64_t frameCount_ = 0;
    float timeScale_ = 1.f;
    float fixedDeltaTime_ = 0.02f;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    int maxFixedSteps_ = 8;
    float maximumDeltaTime_ = 1.f / 3.f;
};

}  // namespace engine
