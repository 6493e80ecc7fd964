#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "engine/routine/Routine.h"

namespace game {

// What a store's save loop shares with its store. The store clears `alive` when it goes, so a wait
// still pending in the loop never reaches freed memory.
struct SaveLoopContext {
    std::atomic<bool> alive{true};
    std::function<void()> pass;  // one pass of the loop: hands a write to a worker when one is due
    float interval = 1.f;        // real seconds between passes
};

// Waits for the run's first save, then runs a pass every interval (real time, so a game paused at
// time scale 0 still saves) until the store goes.
engine::Routine SaveLoop(std::shared_ptr<SaveLoopContext> context);

}  // namespace game
