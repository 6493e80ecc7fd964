/*
 * Runs routines side by side, each as a stack of enumerators whose top is the one being stepped.
 * Start runs the first step at once; StepUpdate and StepEndOfFrame then ask Ready whether a wait
 * is over and let Advance run the routine to its next one. Routines may start and stop others
 * while being stepped, so depth_ counts the steps in progress and, while it is above zero,
 * stopping merely marks an entry.
 */
#include "engine/routine/RoutineRunner.h"
#include "engine/core/ExceptionText.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <type_traits>

namespace engine {

// Returns 0 when there is no routine or when it ends, fails or is stopped within its first step.
// An entry joins the list only once that step has reached a wait.
RoutineId RoutineRunner::Start(const void* owner, std::shared_ptr<IEnumerator> routine, std::string label) {
    if (!routine) {
        return 0;
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->label = std::move(label);
    entry->stack.push_back(std::move(routine));
    // Counts the first step as a pass, so a Stop called from inside it marks entries instead of
    // erasing them under a loop further up the call stack.
    ++depth_;
    const bool alive = Advance(*entry);
    --depth_;
    if (!alive) {
        return 0;
    }
    const RoutineId id = entry->id;
    entries_.push_back(std::move(entry));
    return id;
}

void RoutineRunner::Stop(RoutineId id) {
    for (auto& e : entries_) {
        if (e->id == id) {
            e->stopped = true;
        }
    }
    ReleaseStopped();
}

void RoutineRunner::StopAll(const void* owner) {
    for (auto& e : entries_) {
        if (e->owner == owner) {
            e->stopped = true;
        }
    }
    ReleaseStopped();
}

void RoutineRunner::ReleaseStopped() {
    // Between passes a stopped routine goes at once (with what its frames hold); during a pass the
    // outermost pass erases it.
    if (depth_ != 0) {
        return;
    }
    // A stable partition keeps the remaining routines in the order they were started, which is the
    // order they are stepped in.
    const auto from =
        std::stable_partition(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; });
    std::vector<std::unique_ptr<Entry>> gone(std::make_move_iterator(from),
                                             std::make_move_iterator(entries_.end()));
    entries_.erase(from, entries_.end());
    // Freed out of the list: a routine's frame may stop or start routines as it goes.
    gone.clear();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const auto& e) { return e->id == id && !e->stopped; });
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineRunner::StepUpdate() {
    Step(Phase::Update);
}
void RoutineRunner::StepEndOfFrame() {
    Step(Phase::EndOfFrame);
}

// Marks the entry before calling the handler, so the routine already counts as stopped if the
// handler asks about it.
void RoutineRunner::Fail(Entry& entry, std::exception_ptr error) {
    entry.stopped = true;
    if (onError_) {
        onError_(entry.label.empty() ? "routine" : entry.label, error);
        return;
    }
    std::fprintf(stderr, "routine %s failed: %s\n", entry.label.c_str(), ExceptionText(error).c_str());
}

// Steps the top of the stack until something has to wait (true) or the routine is over, failed or
// stopped (false). If A yields B, the stack is A, B and B is stepped; when B ends it is popped and
// A carries on, all in one call unless B waits.
bool RoutineRunner::Advance(Entry& entry) {
    while (!entry.stack.empty()) {
        auto top = entry.stack.back();  // keep alive while stepping
        bool more = false;
        try {
            more = top->MoveNext();
        } catch (...) {
            Fail(entry, std::current_exception());
            return false;
        }
        // The step may have stopped its own routine, in which case its new wait must not be
        // recorded.
        if (entry.stopped) {
            return false;
        }
        if (!more) {
            entry.stack.pop_back();  // the outer routine resumes in the same frame
            continue;
        }
        const Yield& wait = top->Current();
        if (const auto* nested = std::get_if<NestedRoutine>(&wait)) {
            // An empty nested routine is not pushed, so the loop simply steps the same routine
            // again.
            if (*nested) {
                entry.stack.push_back(*nested);
            }
            continue;  // the nested routine's first step runs at once
        }
        const bool real = std::holds_alternative<WaitForSecondsRealtime>(wait);
        // The start is taken from the same clock that Ready will measure against; mixing the two
        // would give a meaningless difference.
        entry.waitStart = real ? time_.realtimeSinceStartup() : time_.time();
        entry.waitFrame = time_.frameCount();
        return true;
    }
    return false;
}

bool RoutineRunner::Ready(Entry& entry, Phase phase) const {
    const Yield& wait = entry.stack.back()->Current();
    return std::visit(
        [&](const auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            // No frame check here: an end-of-frame wait begun during Update is over at the end of
            // that same frame.
            if constexpr (std::is_same_v<W, WaitForEndOfFrame>) {
                return phase == Phase::EndOfFrame;
            } else {
                // A wait begun during this frame's Update (a routine started there) ends next frame at
                // the earliest.
                if (phase != Phase::Update || entry.waitFrame == time_.frameCount()) {
                    return false;
                }
                if constexpr (std::is_same_v<W, WaitNextFrame>) {
                    return true;
                } else if constexpr (std::is_same_v<W, WaitForSeconds>) {
                    // The small margin absorbs rounding. A wait of 0.1f widens to about
                    // 0.1000000015, so an elapsed 0.1 would otherwise fall just short and cost
                    // another frame.
                    return time_.time() - entry.waitStart + 1e-7 >= static_cast<double>(w.seconds);
                } else if constexpr (std::is_same_v<W, WaitForSecondsRealtime>) {
                    return time_.realtimeSinceStartup() - entry.waitStart + 1e-7 >=
                           static_cast<double>(w.seconds);
                } else if constexpr (std::is_same_v<W, WaitUntil>) {
                    // An empty condition counts as met, here and in WaitWhile, so it cannot hold
                    // the routine forever.
                    return !w.condition || w.condition();
                } else if constexpr (std::is_same_v<W, WaitWhile>) {
                    return !w.condition || !w.condition();
                } else {
                    return true;
                }
            }
        },
        wait);
}

void RoutineRunner::Step(Phase phase) {
    ++depth_;
    // Routines started during this pass wait for the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Entries are held by pointer, so this reference stays good when the step starts a routine
        // and the list grows. Nothing is erased meanwhile because depth_ is above zero, which also
        // keeps the indexes valid.
        Entry& entry = *entries_[i];
        if (entry.stopped || entry.stack.empty()) {
            continue;
        }
        bool ready = false;
        try {
            // Ready may call a condition supplied by the routine, so an exception from it fails
            // that routine alone and the pass goes on.
            ready = Ready(entry, phase);
        } catch (...) {
            Fail(entry, std::current_exception());
            continue;
        }
        // Checks stopped again because the condition just evaluated may have stopped this very
        // routine.
        if (ready && !entry.stopped && !Advance(entry)) {
            entry.stopped = true;
        }
    }
    --depth_;
    ReleaseStopped();
}

}  // namespace engine
