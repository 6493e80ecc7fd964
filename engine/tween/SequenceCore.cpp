/*
 * Keeps a sequence's timeline, a list of items sorted by start time that each hold a tween or a
 * callback, and plays spans of it. Building works only while the sequence is unlocked; duration_
 * and lastStart_ are the anchors for Append and Join. In play, ApplySpan maps a loop's local times
 * through direction and ease, then lets Forward or Backward drive the nested tweens and fire the
 * callbacks. zeroDone_ records that a forward pass has covered time 0.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace engine::detail {

// All checks come before the first change, so a refused tween is left untouched.
bool SequenceCore::Adopt(const std::shared_ptr<TweenCore>& tween) {
    if (locked() || !tween || tween.get() == this || tween->killed() || tween->started() || tween->nested()) {
        return false;
    }
    tween->parent_ = this;
    // Endless loops have no place on a timeline.
    if (tween->loops < 0) {
        tween->loops = 1;
    }
    // The sequence supplies the nested tween's time through Goto, so the tween's own time-scale
    // setting is dropped.
    tween->ignoreTimeScale = false;
    // A sequence without its own target belongs to the first target of its tweens.
    if (!hasTarget() && tween->hasTarget() && !tween->TargetGone()) {
        InheritTarget(*tween);
    }
    return true;
}

void SequenceCore::Add(Item item) {
    // The running number breaks ties, so items with equal starts keep the order in which they were
    // added.
    item.order = nextOrder_++;
    auto pos = std::upper_bound(items_.begin(), items_.end(), item, [](const Item& a, const Item& b) {
        return a.start < b.start || (a.start == b.start && a.order < b.order);
    });
    duration_ = std::max(duration_, item.start + item.length);
    lastStart_ = item.start;
    items_.insert(pos, std::move(item));
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!Adopt(tween)) {
        return false;
    }
    at = std::max(0.0, at);
    Item item;
    // The nested tween's delay becomes part of its place on the timeline.
    item.start = at + std::max(0.f, tween->delay);
    // With at = 2 and a delay of 0.5 the item starts at 2.5; clearing the delay keeps it from
    // counting twice.
    tween->delay = 0.f;
    item.length = tween->FullDuration();
    item.tween = tween;
    Add(std::move(item));
    // Add has set lastStart_ to the delayed start. Going back to at lets a Join line up with the
    // slot itself, 2 rather than 2.5 in the case above.
    lastStart_ = at;
    return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    return Insert(duration_, tween);
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    return Insert(lastStart_, tween);
}

// Repeats the checks of Adopt because they must pass before Shift: a refusal after it would leave
// an empty gap at the front.
bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
    if (locked() || !tween || tween->killed() || tween->started() || tween->nested() || tween.get() == this) {
        return false;
    }
    // Measures the tween as Insert will place it, with its delay added and an endless loop counted
    // as one pass.
    const double length =
        std::max(0.f, tween->delay) + (tween->loops < 0 ? tween->Duration() : tween->FullDuration());
    Shift(length);
    return Insert(0.0, tween);
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (locked() || !callback) {
        return;
    }
    Item item;
    item.start = std::max(0.0, at);
    item.callback = std::move(callback);
    Add(std::move(item));
}

void SequenceCore::PrependCallback(std::function<void()> callback) {
    if (locked() || !callback) {
        return;
    }
    InsertCallback(0.0, std::move(callback));
    // Before anything else at time 0.
    std::stable_partition(items_.begin(), items_.end(),
                          [](const Item& i) { return i.start == 0.0 && i.callback; });
}

void SequenceCore::AppendInterval(double interval) {
    if (locked()) {
        return;
    }
    // No item is stored: the longer duration_ is itself the gap, since the next Append starts
    // there. A Join still lines up with the last item.
    duration_ += std::max(0.0, interval);
}

void SequenceCore::PrependInterval(double interval) {
    if (locked()) {
        return;
    }
    Shift(std::max(0.0, interval));
}

// Moving every item by the same amount keeps items_ sorted.
void SequenceCore::Shift(double by) {
    for (auto& item : items_) {
        item.start += by;
    }
    duration_ += by;
}

double SequenceCore::Map(double local) const {
    const double d = duration_;
    // Guards the division by d below against an empty timeline.
    if (d <= kEpsilon) {
        return 0.0;
    }
    if (ease == Ease::Linear && !customEase) {
        return std::clamp(local, 0.0, d);
    }
    // The clamp holds overshooting eases on the timeline: an eased 1.1 on a 2 s sequence gives 2,
    // not 2.2.
    return std::clamp(static_cast<double>(EaseAt(static_cast<float>(local / d))) * d, 0.0, d);
}

// On a backwards loop with d = 2 and linear ease, the span 0.5 to 1 becomes 1.5 to 1 and goes to
// Backward.
void SequenceCore::ApplySpan(int loopIndex, double fromLocal, double toLocal) {
    const double d = duration_;
    const bool back = Backwards(loopIndex);
    // Ends of a loop are exact; eased positions in between.
    auto at = [&](double local) {
        if (local >= d - kEpsilon) {
            return back ? 0.0 : d;
        }
        return back ? Map(d - local) : Map(local);
    };
    const double a = at(fromLocal);
    const double b = at(toLocal);
    // Direction follows the mapped positions, because an ease such as OutBounce can move back
    // during a forward loop. An unchanged position still goes Forward on a forward loop, so items
    // at 0 are reached.
    if (b > a || (b == a && !back)) {
        Forward(a, b);
    } else {
        Backward(a, b);
    }
}

void SequenceCore::Forward(double from, double to) {
    // A span leaves out callbacks at its start, as the span before has fired them: with spans 0 to
    // 1 and 1 to 2, a callback at 1 fires in the first only. The first pass from 0 has no span
    // before it, so it includes them.
    const bool inclusive = !zeroDone_ && from <= 0.0;
    zeroDone_ = true;
    // Items are visited by start time, so callbacks and tweens fire in timeline order.
    for (std::size_t i = 0; i < items_.size() && !killed(); ++i) {
        Item& item = items_[i];
        if (item.start > to + kEpsilon) {
            break;
        }
        if (item.callback) {
            if (item.start > from + kEpsilon || (inclusive && item.start >= from - kEpsilon)) {
                auto cb = item.callback;  // the callback may change the sequence
                Fire(cb, "sequence callback");
            }
            continue;
        }
        if (item.tween->killed()) {
            continue;
        }
        // Capped at the item's length so that a span jumping past the end still finishes the
        // tween: start 1, length 0.5 and to = 2 give 0.5.
        const double local = std::clamp(to - item.start, 0.0, item.length);
        if (item.tween->complete() && local >= item.length) {
            continue;
        }
        // The copied pointer keeps the tween alive during Goto even if items_ changes.
        auto tween = item.tween;
        tween->Goto(local);
    }
}

void SequenceCore::Backward(double from, double to) {
    // Runs from the last item to the first, so the timeline is undone in reverse.
    for (std::size_t n = items_.size(); n > 0 && !killed(); --n) {
        Item& item = items_[n - 1];
        if (item.start > from + kEpsilon) {
            continue;
        }
        if (item.callback) {
            // Includes to and leaves out from: going from 2 to 1 fires a callback at 1 but not one
            // at 2.
            if (item.start >= to - kEpsilon && item.start < from - kEpsilon) {
                auto cb = item.callback;
                Fire(cb, "sequence callback");
            }
            continue;
        }
        auto tween = item.tween;
        if (tween->killed() || !tween->started()) {
            continue;
        }
        // At or before its start the tween is rewound rather than held at its first position.
        if (to <= item.start + kEpsilon) {
            tween->Rewind();
        } else {
            tween->Goto(std::clamp(to - item.start, 0.0, item.length));
        }
    }
}

// Goes last to first, so where several tweens drive one value, the earliest has the final word.
void SequenceCore::RewindItems() {
    for (std::size_t n = items_.size(); n > 0; --n) {
        auto& item = items_[n - 1];
        if (item.tween && item.tween->started()) {
            item.tween->Rewind();
        }
    }
}

void SequenceCore::PrepareLoop(int) {
    // A yoyo comes back through its callbacks at 0 on its way backwards; the others start over.
    if (loopType != LoopType::Yoyo) {
        RewindItems();
        // Lets callbacks at time 0 fire again in the coming loop.
        zeroDone_ = false;
    }
}

void SequenceCore::ApplyRewind() {
    RewindItems();
    zeroDone_ = false;
}

void SequenceCore::OnKilled() {
    for (auto& item : items_) {
        // Callback items hold no tween, hence the test.
        if (item.tween) {
            item.tween->KillSilently();
        }
    }
}

}  // namespace engine::detail
