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
// Destroying a Task does not stop its routine (fire and forget); an owner whose routine refers to it
// stops the task before it goes.
class Task {
public:
    using FinishedHandler = std::function<void(bool manual, Task& task)>;

    Task(TaskRoutine routine, float delay);
    Task(TaskRoutine routine, bool autoStart, LifeTime lifeTime, float delay);
    Task(TaskRoutine routine, bool autoStart, std::string name, LifeTime lifteTime, float delay);
    ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    void Start();
    void Stop();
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
    engine::SubscriptionId subscription_ = 0;
};

}  // namespace game
