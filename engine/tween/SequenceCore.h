#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

// A timeline of nested tweens and callbacks. Playing forward it brings every nested tween whose
// start has been reached to its place and raises the callbacks passed; a loop that restarts rewinds
// the nested tweens in reverse order; a yoyo loop plays the timeline backwards.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    double Duration() const override { return duration_; }

    // Each returns false (and changes nothing) when the tween cannot be nested: empty, killed,
    // already running, or nested elsewhere.
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Prepend(const std::shared_ptr<TweenCore>& tween);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendCallback(std::function<void()> callback) { InsertCallback(duration_, std::move(callback)); }
    void PrependCallback(std::function<void()> callback);
    void AppendInterval(double interval);
    void PrependInterval(double interval);

    bool locked() const { return started() || killed(); }

protected:
    bool Startup() override { return true; }
    void ApplySpan(int loopIndex, double fromLocal, double toLocal) override;
    void PrepareLoop(int loopIndex) override;
    void ApplyRewind() override;
    void OnKilled() override;

private:
    struct Item {
        double start = 0.0;
        double length = 0.0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        std::size_t order = 0;
    };

    bool Adopt(const std::shared_ptr<TweenCore>& tween);
    void Add(Item item);
    void Shift(double by);
    double Map(double local) const;
    void Forward(double from, double to);
    void Backward(double from, double to);
    void RewindItems();

    std::vector<Item> items_;  // by start time, then insertion order
    double duration_ = 0.0;
    double lastStart_ = 0.0;
    std::size_t nextOrder_ = 0;
    bool zeroDone_ = false;
};

}  // namespace engine::detail
