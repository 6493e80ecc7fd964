#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/framework/tasks/LifeTime.h"
#include "game/framework/tasks/TaskManager.h"
#include "game/framework/tasks/TaskRoutine.h"

namespace game {

// A routine spread over frames, run on a hidden host so plain classes can work over time. The first
// step runs one frame after Start at the earliest, after the start delay in game time. Finished is
// raised at most once: manual true after Stop or OnComplete, false when the routine ran out; never
// for a Scene task whose scene was unloaded first.
//
// Destroying a Task stops its routine for good: it is never advanced again and is released at once
// (after its current step, when the routine itself destroys the task), and Finished is not raised.
// Detach first to let the routine run on by itself (fire and forget).
class Task {
public:
    using FinishedHandler = std::function<void(bool manual, Task& task)>;

    // Discarding a new task at once would stop it at once: keep it, or Detach it.
    [[nodiscard]] Task(TaskRoutine routine, float delay);
    [[nodiscard]] Task(TaskRoutine routine, bool autoStart, LifeTime lifeTime, float delay);
    [[nodiscard]] Task(TaskRoutine routine, bool autoStart, std::string name, LifeTime lifteTime,
                       float delay);
    ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    void Start();
    void Stop();
    // The routine runs on to its end after this object goes; this object's Finished handlers still
    // run while it lives.
    void Detach() { detached_ = true; }
    void Pause();
    void Unpause();
    bool Running() const;
    bool Paused() const;

    // Raises Finished(true, this) unless it was raised already; the routine is not touched.
    void OnComplete();
    // The handler on the state's Finished.
    void TaskFinished(bool manual);

    // Handlers run in subscription order.
    engine::Event<bool, Task&> Finished;
    std::string Name;

    const std::shared_ptr<TaskManager::TaskState>& task() const { return task_; }

private:
    void Raise(bool manual);

    std::shared_ptr<TaskManager::TaskState> task_;
    bool _finishCalled = false;
    bool detached_ = false;
    engine::SubscriptionId subscription_ = 0;
};

}  // namespace game
