/*
 * Runs jobs on threads that share one queue, one stop flag and one condition variable, with the
 * mutex guarding queue and flag. Post adds a job and wakes one worker, which runs it outside the
 * lock. Shutdown sets the flag, after which Post refuses, so the queue can only shrink until the
 * workers find it empty and return.
 */
#include "engine/io/ThreadPool.h"
#include "engine/core/ExceptionText.h"

#include <iostream>

namespace engine {

ThreadPool::ThreadPool(size_t threadCount, ErrorSink onError) : onError_(std::move(onError)) {
    if (!onError_) {
        onError_ = [](const std::string& message) { std::cerr << "ThreadPool: " << message << '\n'; };
    }
    // With no worker, queued jobs would never run.
    if (threadCount == 0)
        threadCount = 1;
    workers_.reserve(threadCount);
    for (size_t i = 0; i < threadCount; ++i) {
        workers_.emplace_back([this] { WorkerLoop(); });
    }
}

ThreadPool::~ThreadPool() {
    Shutdown();
}

bool ThreadPool::Post(std::function<void()> job) {
    if (!job)
        return false;
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return false;
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void ThreadPool::Shutdown() {
    // Checked before the flag is set, so a refused call leaves the pool running; a worker joining
    // itself could never finish.
    for (const auto& worker : workers_) {
        if (worker.get_id() == std::this_thread::get_id()) {
            throw std::logic_error("ThreadPool::Shutdown called from one of its workers");
        }
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) {
        // Threads joined by an earlier call are skipped, so the destructor may follow an explicit
        // Shutdown.
        if (worker.joinable())
            worker.join();
    }
}

size_t ThreadPool::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void ThreadPool::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            // The condition is tested before sleeping and after waking, which covers jobs posted
            // earlier and spurious wake-ups.
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty())
                return;  // stopping and drained
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            job();
        } catch (...) {
            onError_("job failed: " + CurrentExceptionText());
        }
    }
}

}  // namespace engine
