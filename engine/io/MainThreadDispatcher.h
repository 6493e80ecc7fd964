#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace engine {

// Hands work from any thread to the main thread: workers Post closures, the main thread's Pump runs
// them in the order they were posted.
class MainThreadDispatcher {
public:
    using ErrorSink = std::function<void(const std::string&)>;

    // `onError` hears about exceptions escaping a closure (default: standard error); the pump goes on.
    explicit MainThreadDispatcher(ErrorSink onError = {});
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    void Post(std::function<void()> action);

    // Runs the closures posted before this call and returns how many ran. Closures posted while
    // pumping (also by a running closure) wait for the next Pump, so one frame cannot starve.
    size_t Pump();

    size_t PendingCount() const;

private:
    ErrorSink onError_;
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace engine
