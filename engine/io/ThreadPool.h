#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

// A fixed set of worker threads running queued jobs in submission order (first in, first started).
class ThreadPool {
public:
    using ErrorSink = std::function<void(const std::string&)>;

    // `onError` hears about exceptions escaping posted jobs (default: standard error).
    explicit ThreadPool(size_t threadCount, ErrorSink onError = {});
    // Shuts down: queued jobs still run.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Queues a job; false (and the job is dropped) once shutdown has begun.
    bool Post(std::function<void()> job);

    // Queues a job and returns its result, or its exception, through a future. After shutdown the
    // future holds a std::runtime_error.
    template <typename F>
    auto Submit(F&& job) -> std::future<std::invoke_result_t<std::decay_t<F>>> {
        using R = std::invoke_result_t<std::decay_t<F>>;
        auto task = std::make_shared<std::packaged_task<R()>>(std::forward<F>(job));
        std::future<R> future = task->get_future();
        if (!Post([task] { (*task)(); })) {
            std::promise<R> refused;
            refused.set_exception(std::make_exception_ptr(std::runtime_error("thread pool is shut down")));
            return refused.get_future();
        }
        return future;
    }

    // Stops taking jobs, lets the queued ones finish and joins the workers. Idempotent; throws
    // std::logic_error when called from one of the pool's own workers.
    void Shutdown();

    size_t ThreadCount() const { return workers_.size(); }
    size_t PendingCount() const;

private:
    void WorkerLoop();

    ErrorSink onError_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
