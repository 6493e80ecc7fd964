#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineRunner.h"
#include "game/framework/tasks/TaskRoutine.h"

namespace game {

// Host of task routines. It has no per-frame code of its own: the engine's routine runner steps the
// wrapper routines it owns. Scene tasks run on "TaskManager" in the active scene, App tasks on
// "ZombieTaskManager", which is kept across scene loads.
class TaskManager : public engine::Component {
public:
    // The running state of one task, stepped by a wrapper routine on a host.
    class TaskState : public std::enable_shared_from_this<TaskState> {
    public:
        TaskState(TaskRoutine routine, bool shouldRunEvenSceneDeleted, float delay);
        TaskState(const TaskState&) = delete;
        TaskState& operator=(const TaskState&) = delete;

        // Starts the wrapper on the host current at the time of the call (making one if it is missing).
        // A task is started once; a repeated call is ignored.
        void Start();
        // Both act at the wrapper's next step: a wait already under way runs out first.
        void Stop();
        // Stop for good, for a task object that goes: the routine is never advanced again and is released
        // at once (after its current step when it is the one destroying its task); Finished is not
        // raised.
        void Cancel();
        void Pause() { paused = true; }
        void Unpause() { paused = false; }

        bool Running() const { return running; }
        bool Paused() const { return paused; }
        bool ShouldRunEvenSceneDeleted() const { return _shouldRunEvenSceneDeleted; }
        float Delay() const { return _delay; }

        // The routine the host runs for this task.
        std::shared_ptr<engine::IEnumerator> CallWrapper();

        // Raised once by the wrapper with manual = stopped. Not raised for an orphaned task.
        engine::Event<bool> Finished;

        TaskRoutine routine;
        bool paused = false;
        bool running = false;
        bool stopped = false;

    private:
        friend class TaskStepper;

        bool _shouldRunEvenSceneDeleted = false;
        float _delay = 0.f;
        bool started_ = false;
        // The wrapper on the runner, while its host lives: a cancel stops it there too, so a nested
        // routine that the runner steps by itself is never advanced again either.
        engine::Ref<TaskManager> host_;
        engine::RoutineId wrapperId_ = 0;
        bool cancelled_ = false;
        bool stepping_ = false;  // inside the routine's MoveNext
    };

    static std::shared_ptr<TaskState> CreateTask(TaskRoutine routine, float delay);
    static std::shared_ptr<TaskState> CreateZombieTask(TaskRoutine routine, float delay);
    // Makes each missing host. Needs a live engine.
    static void Prepare();

    // The hosts; null until made, and again once their object is destroyed.
    static engine::Ref<TaskManager> singleton;
    static engine::Ref<TaskManager> singletonZombie;
};

}  // namespace game
