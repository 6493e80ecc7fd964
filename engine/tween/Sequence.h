#pragma once

#include <functional>
#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens, waits and callbacks, itself a tween (loops, ease, callbacks, id, nesting).
// Build it before it first plays: once it has started, adding to it does nothing. A tween can be
// nested in one sequence only, and only before it has started; it is then steered by the sequence.
class Sequence final : public TweenSettings<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

    // At the end of the timeline.
    Sequence& Append(const TweenBase& tween);
    // At the start of the last thing added.
    Sequence& Join(const TweenBase& tween);
    // At the given time.
    Sequence& Insert(float atSeconds, const TweenBase& tween);
    // At the start, moving everything else later.
    Sequence& Prepend(const TweenBase& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);

private:
    detail::SequenceCore* seq() const;
    Sequence& Nest(bool ok);
};

}  // namespace engine
