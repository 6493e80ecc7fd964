#include "game/framework/tasks/TaskManager.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/routine/Yield.h"
#include "game/framework/utils/ResetLayer.h"

namespace game {

engine::Ref<TaskManager> TaskManager::singleton;
engine::Ref<TaskManager> TaskManager::singletonZombie;

namespace {

const engine::Yield kNextFrame = engine::WaitNextFrame{};

}  // namespace

// The wrapper's access to what a task object's Cancel changes.
class TaskStepper {
public:
    static bool Cancelled(const TaskManager::TaskState& s) { return s.cancelled_; }
    // Advances the routine one step; a Cancel made meanwhile releases it once the step is over.
    static bool Step(TaskManager::TaskState& s, engine::IEnumerator& routine) {
        struct Stepping {
            TaskManager::TaskState& s;
            explicit Stepping(TaskManager::TaskState& state) : s(state) { s.stepping_ = true; }
            ~Stepping() {
                s.stepping_ = false;
                if (s.cancelled_) {
                    s.routine = {};
                }
            }
        } guard(s);
        return routine.MoveNext() && !s.cancelled_;
    }
};

namespace {

// Steps one task: a frame's pause first, then the start delay, then the routine one step per wake,
// passing each of its waits through unchanged so the runner honours them. Written by hand rather than
// as a coroutine so a step allocates nothing.
class TaskWrapper final : public engine::IEnumerator {
public:
    TaskWrapper(std::shared_ptr<TaskManager::TaskState> state, const engine::Time& time)
        : state_(std::move(state)), time_(time), startFrame_(time.frameCount()) {}

    bool MoveNext() override {
        switch (phase_) {
            case Phase::First:
                phase_ = Phase::Delay;
                current_ = &kNextFrame;
                return true;
            case Phase::Delay:
                // Started during Update, the runner's pass of the same frame would resume the wrapper:
                // the task's first step still waits for the next frame.
                if (time_.frameCount() == startFrame_) {
                    current_ = &kNextFrame;
                    return true;
                }
                phase_ = Phase::Loop;
                if (state_->Delay() > 0.f) {
                    delay_ = engine::WaitForSeconds{state_->Delay()};
                    current_ = &delay_;
                    return true;
                }
                [[fallthrough]];
            case Phase::Loop:
                if (Loop()) {
                    return true;
                }
                phase_ = Phase::Done;
                if (!TaskStepper::Cancelled(*state_)) {
                    state_->Finished.Invoke(state_->stopped);
                }
                return false;
            case Phase::Done:
                break;
        }
        return false;
    }

    // A cancel between steps releases the routine and the wait it yielded: the wrapper then only waits
    // for its next step, where it ends.
    const engine::Yield& Current() const override {
        return TaskStepper::Cancelled(*state_) && phase_ == Phase::Loop ? kNextFrame : *current_;
    }

private:
    enum class Phase { First, Delay, Loop, Done };

    // True when the task yields again this step; false when the loop is left.
    bool Loop() {
        TaskManager::TaskState& s = *state_;
        if (!s.running) {
            return false;
        }
        if (s.paused) {
            current_ = &kNextFrame;
            return true;
        }
        // Held for the step: the routine may destroy its own task, which cancels it.
        const std::shared_ptr<engine::IEnumerator> routine = s.routine.get();
        // An error thrown here is left to the routine runner, which reports it and drops the task.
        if (routine && TaskStepper::Step(s, *routine)) {
            current_ = &routine->Current();
            return true;
        }
        s.running = false;
        return false;
    }

    std::shared_ptr<TaskManager::TaskState> state_;
    const engine::Time& time_;
    std::int64_t startFrame_;
    Phase phase_ = Phase::First;
    engine::Yield delay_;
    const engine::Yield* current_ = &kNextFrame;
};

TaskManager* MakeHost(const char* name, bool keepAcrossLoads) {
    engine::Engine& engine = engine::Engine::Get();
    engine::GameObject* object = engine::GameObject::Create(name);
    if (keepAcrossLoads) {
        engine.DontDestroyOnLoad(object);
    }
    return object->AddComponent<TaskManager>();
}

}  // namespace

TaskManager::TaskState::TaskState(TaskRoutine routine_, bool shouldRunEvenSceneDeleted, float delay)
    : routine(std::move(routine_)), _shouldRunEvenSceneDeleted(shouldRunEvenSceneDeleted), _delay(delay) {}

void TaskManager::TaskState::Start() {
    if (started_) {
        return;
    }
    running = true;
    TaskManager* host = _shouldRunEvenSceneDeleted ? singletonZombie.get() : singleton.get();
    if (!host) {
        // Created in a scene whose host is gone since: the current scene's host takes it.
        Prepare();
        host = _shouldRunEvenSceneDeleted ? singletonZombie.get() : singleton.get();
    }
    started_ = true;
    // Started on the runner directly: the host's object may still be waiting for activation when a
    // scene builder makes tasks, and the host's destruction still stops every routine it owns.
    host_ = host;
    wrapperId_ = engine::Engine::Get().routines().Start(host, CallWrapper(),
                                                        _shouldRunEvenSceneDeleted ? "ZombieTask" : "Task");
}

void TaskManager::TaskState::Stop() {
    running = false;
    stopped = true;
}

void TaskManager::TaskState::Cancel() {
    Stop();
    cancelled_ = true;
    if (!stepping_) {
        routine = {};
    }
    // A live host means the engine that runs the wrapper is still the current one.
    if (host_ && wrapperId_ != 0) {
        engine::Engine::Get().routines().Stop(std::exchange(wrapperId_, 0));
    }
}

std::shared_ptr<engine::IEnumerator> TaskManager::TaskState::CallWrapper() {
    return std::make_shared<TaskWrapper>(shared_from_this(), engine::Engine::Get().time());
}

std::shared_ptr<TaskManager::TaskState> TaskManager::CreateTask(TaskRoutine routine, float delay) {
    Prepare();
    return std::make_shared<TaskState>(std::move(routine), false, delay);
}

std::shared_ptr<TaskManager::TaskState> TaskManager::CreateZombieTask(TaskRoutine routine, float delay) {
    Prepare();
    return std::make_shared<TaskState>(std::move(routine), true, delay);
}

void TaskManager::Prepare() {
    if (!singleton) {
        singleton = MakeHost("TaskManager", false);
    }
    if (!singletonZombie) {
        singletonZombie = MakeHost("ZombieTaskManager", true);
    }
}

namespace {
const bool registered = engine::StaticReset::Register(ResetLayer::Framework, "TaskManager", [] {
    TaskManager::singleton.reset();
    TaskManager::singletonZombie.reset();
});
}  // namespace

}  // namespace game
