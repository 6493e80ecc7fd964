/*
 * Steps a coroutine to its next wait and reports that wait.
 */
#include "engine/routine/Routine.h"

namespace engine {

namespace {
const Yield kNextFrame = WaitNextFrame{};
}

bool Routine::MoveNext() {
    if (!handle_ || handle_.done()) {
        return false;
    }
    handle_.resume();
    // Taking the error out of the promise means it is thrown once; later calls find the coroutine
    // done and return false.
    if (auto error = std::exchange(handle_.promise().error, nullptr)) {
        std::rethrow_exception(error);
    }
    return !handle_.done();
}

const Yield& Routine::Current() const {
    if (!handle_ || handle_.done()) {
        return kNextFrame;
    }
    return handle_.promise().current;
}

}  // namespace engine
