#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/IEnumerator.h"
#include "engine/time/Time.h"

namespace engine {

// Identifies a running routine so it can be stopped; 0 is "none".
using RoutineId = std::uint64_t;

// Steps every running routine once per frame and honours the wait each one last yielded. Routines are
// grouped by an owner key so an owner can stop all of its own when it is disabled or destroyed.
class RoutineRunner {
public:
    using ErrorHandler = std::function<void(const std::string& where, std::exception_ptr error)>;

    explicit RoutineRunner(const Time& time) : time_(time) {}

    void SetErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

    // Runs the routine's first step at once (up to its first wait) and keeps it if it has not ended.
    RoutineId Start(const void* owner, std::shared_ptr<IEnumerator> routine, std::string label = {});
    void Stop(RoutineId id);
    void StopAll(const void* owner);
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

    // Player loop: after Update (every wait but end of frame), and at the end of the frame.
    void StepUpdate();
    void StepEndOfFrame();

private:
    struct Entry {
        RoutineId id = 0;
        const void* owner = nullptr;
        std::string label;
        std::vector<std::shared_ptr<IEnumerator>> stack;  // innermost last
        double waitStart = 0.0;                           // clock reading when the current wait began
        std::int64_t waitFrame = -1;                      // frame in which it began
        bool stopped = false;
    };
    enum class Phase { Update, EndOfFrame };

    // Advances the innermost routine until it yields a wait or the whole stack ends. False when done.
    bool Advance(Entry& entry);
    bool Ready(Entry& entry, Phase phase) const;
    void Step(Phase phase);
    void Fail(Entry& entry, std::exception_ptr error);
    void ReleaseStopped();

    const Time& time_;
    ErrorHandler onError_;
    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    int depth_ = 0;  // Step calls in progress; erasure waits for the outermost
};

}  // namespace engine
