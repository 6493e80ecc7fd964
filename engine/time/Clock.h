#pragma once

namespace engine {

// Source of real time in seconds. The window uses the steady clock; tests inject a manual one so every
// frame and second is exact.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

class SteadyClock final : public Clock {
public:
    SteadyClock();
    double Now() const override;

private:
    double origin_;
};

class ManualClock final : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0.0;
};

}  // namespace engine
