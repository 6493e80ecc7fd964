#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenValue.h"

namespace engine::detail {

// A tween of one value of type T, read and written through a getter and a setter.
template <typename T>
class TweenerCore final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    TweenerCore(Getter getter, Setter setter, T end, float duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), endGiven_(end), duration_(duration) {}

    double Duration() const override { return duration_ > 0.f ? duration_ : 0.0; }

    // Adjusts the end once the start is known (the shorter way of a rotation); exactEnd is set at the end.
    std::function<void(const T& start, T& end, T& exactEnd)> adjustEnd;

    bool From(bool isRelative) override {
        if (startupDone_ || started() || killed() || TargetGone()) {
            return false;
        }
        const T current = getter_();
        start_ = isRelative ? TweenAdd(current, endGiven_) : endGiven_;
        end_ = current;
        exactEnd_ = current;
        startupDone_ = true;
        Set(start_);
        return true;
    }

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    bool Startup() override {
        if (!getter_ || !setter_) {
            return false;
        }
        start_ = getter_();
        end_ = relative ? TweenAdd(start_, endGiven_) : endGiven_;
        exactEnd_ = end_;
        if (adjustEnd) {
            adjustEnd(start_, end_, exactEnd_);
        }
        return true;
    }

    void ApplySpan(int loopIndex, double, double toLocal) override { Set(ValueAt(loopIndex, toLocal)); }

    void ApplyRewind() override { Set(start_); }

private:
    T ValueAt(int loopIndex, double local) const {
        const bool back = Backwards(loopIndex);
        const bool incremental = loopType == LoopType::Incremental && loopIndex > 0;
        const T s = incremental ? TweenStep(start_, end_, loopIndex) : start_;
        const T e = incremental ? TweenStep(start_, end_, loopIndex + 1) : exactEnd_;
        const double d = Duration();
        if (local >= d - kEpsilon) {
            return back ? s : e;
        }
        // Clock rounding can leave a hair past a loop's start; that is the start.
        if (local <= kEpsilon) {
            return back ? e : s;
        }
        const double t = back ? (d - local) / d : local / d;
        // Interpolate toward the computed end so the eased path is smooth; only the very end is exact.
        const T eLerp = incremental ? e : end_;
        T v = TweenLerp(s, eLerp, EaseAt(static_cast<float>(t)));
        if (snapping) {
            v = TweenSnap(v);
        }
        return v;
    }

    void Set(const T& value) {
        if (TargetGone()) {
            KillSilently();
            return;
        }
        try {
            setter_(value);
        } catch (...) {
            Report("setter", std::current_exception());
            KillSilently();
        }
    }

    Getter getter_;
    Setter setter_;
    T endGiven_;
    T start_{};
    T end_{};
    T exactEnd_{};
    float duration_;
};

// A tween with no value: a delayed call, or a sequence's wait.
class TimerCore final : public TweenCore {
public:
    explicit TimerCore(float duration) : duration_(duration) {}
    double Duration() const override { return duration_ > 0.f ? duration_ : 0.0; }

protected:
    bool Startup() override { return true; }
    void ApplySpan(int, double, double) override {}
    void ApplyRewind() override {}

private:
    float duration_;
};

}  // namespace engine::detail
