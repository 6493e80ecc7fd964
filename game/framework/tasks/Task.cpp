/*
 * Wraps a task state made by TaskManager and relays its end through this object's own event. The
 * constructors create the state, subscribe to it and only then start it if asked. The state's
 * finish and OnComplete both lead to Raise, which lets just the first of them through.
 */
#include "game/framework/tasks/Task.h"

#include <utility>

namespace game {

Task::Task(TaskRoutine routine, float delay) : Task(std::move(routine), true, LifeTime::Scene, delay) {}

Task::Task(TaskRoutine routine, bool autoStart, LifeTime lifeTime, float delay) {
    task_ = lifeTime == LifeTime::App ? TaskManager::CreateZombieTask(std::move(routine), delay)
                                      : TaskManager::CreateTask(std::move(routine), delay);
    subscription_ = task_->Finished.Subscribe([this](bool manual) { TaskFinished(manual); });
    if (autoStart) {
        task_->Start();
    }
}

Task::Task(TaskRoutine routine, bool autoStart, std::string name, LifeTime lifteTime, float delay)
    : Task(std::move(routine), autoStart, lifteTime, delay) {
    Name = std::move(name);
}

Task::~Task() {
    // Comes first because the handler captures this: a detached state can outlive the object and
    // still raise its event.
    task_->Finished.Unsubscribe(subscription_);
    if (!detached_) {
        task_->Cancel();
    }
}

void Task::Start() {
    task_->Start();
}
void Task::Stop() {
    task_->Stop();
}
void Task::Pause() {
    task_->Pause();
}
void Task::Unpause() {
    task_->Unpause();
}
bool Task::Running() const {
    return task_->Running();
}
bool Task::Paused() const {
    return task_->Paused();
}

void Task::OnComplete() {
    Raise(true);
}

void Task::TaskFinished(bool manual) {
    Raise(manual);
}

void Task::Raise(bool manual) {
    if (_finishCalled) {
        return;
    }
    // Set before the handlers run, so one that calls OnComplete returns at the check above instead
    // of raising again.
    _finishCalled = true;
    // The event keeps its handlers alive through the raise: a handler may destroy this task.
    Finished.Invoke(manual, *this);
}

}  // namespace game
