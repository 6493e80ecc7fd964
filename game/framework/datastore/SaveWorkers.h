#pragma once

#include <functional>
#include <future>

namespace game {

// The thread pool that writes the save files, shared by every store of the framework and services.
class SaveWorkers {
public:
    // Runs job on a worker; the future ends when it has run (an exception from it is logged).
    static std::future<void> Run(std::function<void()> job);
};

}  // namespace game
