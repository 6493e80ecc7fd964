/*
 * Collects closures in a queue guarded by a mutex and runs them in batches. Post appends under the
 * lock; Pump swaps the shared queue with an empty one and works through what it took, so later
 * posts land in the next batch.
 */
#include "engine/io/MainThreadDispatcher.h"
#include "engine/core/ExceptionText.h"

#include <exception>
#include <iostream>

namespace engine {

MainThreadDispatcher::MainThreadDispatcher(ErrorSink onError) : onError_(std::move(onError)) {
    if (!onError_) {
        onError_ = [](const std::string& message) {
            std::cerr << "MainThreadDispatcher: " << message << '\n';
        };
    }
}

void MainThreadDispatcher::Post(std::function<void()> action) {
    if (!action)
        return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

size_t MainThreadDispatcher::Pump() {
    // Pumped every frame, mostly with nothing posted: an empty queue costs no batch (a deque allocates
    // as it is made).
    std::unique_lock lock(mutex_);
    if (queue_.empty()) {
        return 0;
    }
    std::deque<std::function<void()>> batch;
    batch.swap(queue_);
    // Released before the closures run, since one that calls Post or PendingCount locks this same
    // non-recursive mutex.
    lock.unlock();
    for (auto& action : batch) {
        // Caught one by one: a closure that throws still counts as run.
        try {
            action();
        } catch (...) {
            onError_("posted action failed: " + CurrentExceptionText());
        }
    }
    return batch.size();
}

size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
