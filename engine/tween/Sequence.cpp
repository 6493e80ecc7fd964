/*
 * Forwards timeline building from the Sequence handle to its shared SequenceCore and returns the
 * handle for chaining. On an empty or killed sequence the calls do nothing and report nothing. A
 * refused tween is reported through Nest, while the core's refusal of an interval or callback goes
 * unreported.
 */
#include "engine/tween/Sequence.h"

#include <stdexcept>

namespace engine {

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : TweenSettings<Sequence>(std::move(core)) {}

// A killed core counts as none. The cast relies on core_ holding a SequenceCore, the only kind the
// constructor accepts.
detail::SequenceCore* Sequence::seq() const {
    return core_ && !core_->killed() ? static_cast<detail::SequenceCore*>(core_.get()) : nullptr;
}

// The exception is never thrown, it only carries the message, so the chain goes on without the
// refused tween. ok is also false for an empty or killed tween and for the sequence itself.
Sequence& Sequence::Nest(bool ok) {
    if (!ok) {
        detail::TweenCore::Report(
            "sequence",
            std::make_exception_ptr(std::logic_error(
                "a tween can join a sequence only once, before it starts, and not after the sequence "
                "started")));
    }
    return *this;
}

Sequence& Sequence::Append(const TweenBase& tween) {
    auto* s = seq();
    return s ? Nest(s->Append(tween.core())) : *this;
}

Sequence& Sequence::Join(const TweenBase& tween) {
    auto* s = seq();
    return s ? Nest(s->Join(tween.core())) : *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenBase& tween) {
    auto* s = seq();
    return s ? Nest(s->Insert(atSeconds, tween.core())) : *this;
}

Sequence& Sequence::Prepend(const TweenBase& tween) {
    auto* s = seq();
    return s ? Nest(s->Prepend(tween.core())) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = seq()) {
        s->AppendInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = seq()) {
        s->PrependInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* s = seq()) {
        s->AppendCallback(std::move(callback));
    }
    return *this;
}

// The core raises a negative time to 0 and ignores an empty callback.
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto* s = seq()) {
        s->InsertCallback(atSeconds, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    if (auto* s = seq()) {
        s->PrependCallback(std::move(callback));
    }
    return *this;
}

}  // namespace engine
