/*
 * Keeps jobs in a first-in, first-out queue that a polling coroutine empties on the manager's
 * component. Starting a job subscribes to its completion, which clears the running state and lets
 * a later poll start the next. A shared flag tells the coroutine and the completion handlers when
 * the queue object is gone.
 */
#include "game/framework/dialogs/DialogQueue.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/Component.h"
#include "game/framework/dialogs/IDialogManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/ui/UiConstants.h"

namespace game {

namespace {

std::string ClassName(const BasicJob& job) {
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(typeid(job).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(typeid(job).name());
}

}  // namespace

DialogQueue::DialogQueue(IDialogManager& dialogManager) : _currentDialogManager(dialogManager) {
    host_ = dialogManager.QueueHost();
    if (engine::Component* host = host_.get()) {
        consumer_ = host->StartCoroutine(Consume(), "DialogQueue");
    }
}

DialogQueue::~DialogQueue() {
    *alive_ = false;
    if (engine::Component* host = host_.get()) {
        host->StopCoroutine(consumer_);
    }
}

engine::Routine DialogQueue::Consume() {
    // The coroutine's own copy of the flag outlives the queue, so after a wait it can be checked
    // without touching members.
    const std::shared_ptr<bool> alive = alive_;
    for (;;) {
        co_yield UiConstants::ZeroPointOneDelay;
        if (!*alive) {
            co_return;
        }
        if (!_jobIsRunning && _currentDialogManager.ActiveDialogCounter() <= 0 && !_dialogQueue.empty() &&
            _disableCounter == 0 && !_currentDialogManager.ActiveDialog()) {
            _activeDialogJob = _dialogQueue.front();
            _dialogQueue.pop_front();
            // A second owner: if the job completes inside Execute, SetJobIsNotRunning resets
            // _activeDialogJob while the job is still on the stack.
            std::shared_ptr<BasicJob> job = _activeDialogJob;
            job->JobComplete.Subscribe([this, alive] {
                if (*alive) {
                    SetJobIsNotRunning();
                }
            });
            // Set before Execute, because a job completing at once clears it there; setting it
            // afterwards would block the queue.
            _jobIsRunning = true;
            job->Execute();
        }
    }
}

void DialogQueue::EnqueueDialog(std::shared_ptr<BasicJob> job) {
    if (!job) {
        return;
    }
    // Compares the dynamic class only, so two jobs of one class with different data still count as
    // duplicates.
    const std::type_info& kind = typeid(*job);
    if (_activeDialogJob && typeid(*_activeDialogJob) == kind) {
        LogManager::Debug(LogTags::DIALOG, "Can't enqueue same dialog is running {0}", ClassName(*job));
        return;
    }
    for (const auto& queued : _dialogQueue) {
        if (typeid(*queued) == kind) {
            LogManager::Debug(LogTags::DIALOG, "Can't enqueue dialog because already queued: {0}",
                              ClassName(*job));
            return;
        }
    }
    LogManager::Debug(LogTags::DIALOG, "Enqueued Dialog Data: {0}", ClassName(*job));
    _dialogQueue.push_back(std::move(job));
}

void DialogQueue::ActivateDialogQueue() {
    // Pauses nest: two deactivations need two activations. An extra activation at 0 is ignored,
    // since a negative count would fail the consumer's test for 0.
    if (_disableCounter > 0) {
        --_disableCounter;
    }
}

void DialogQueue::DeactivateDialogQueue() {
    ++_disableCounter;
}

void DialogQueue::SetJobIsNotRunning() {
    _activeDialogJob.reset();
    _jobIsRunning = false;
}

}  // namespace game
