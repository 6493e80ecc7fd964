#pragma once

#include <deque>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "game/framework/dialogs/BasicJob.h"

namespace engine {
class Component;
}

namespace game {

class IDialogManager;

// Starts queued dialog jobs one at a time, only while no dialog is open: every 0.1 s of game time it
// looks whether a job can start (none running, the manager counts no dialog and shows none, the queue
// not paused). A job of a class already running or queued is dropped. The consumer runs on the
// manager's component and ends with it; the queue is owned by the manager.
class DialogQueue {
public:
    explicit DialogQueue(IDialogManager& dialogManager);
    ~DialogQueue();
    DialogQueue(const DialogQueue&) = delete;
    DialogQueue& operator=(const DialogQueue&) = delete;

    void EnqueueDialog(std::shared_ptr<BasicJob> job);
    void ActivateDialogQueue();
    void DeactivateDialogQueue();
    bool IsDialogQueueActive() const { return _disableCounter == 0; }
    void SetJobIsRunning() { _jobIsRunning = true; }
    void SetJobIsNotRunning();

    std::size_t QueuedCount() const { return _dialogQueue.size(); }

private:
    engine::Routine Consume();

    IDialogManager& _currentDialogManager;
    std::deque<std::shared_ptr<BasicJob>> _dialogQueue;
    int _disableCounter = 0;
    bool _jobIsRunning = false;
    std::shared_ptr<BasicJob> _activeDialogJob;
    engine::Ref<engine::Component> host_;
    engine::RoutineId consumer_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
