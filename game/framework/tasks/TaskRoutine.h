#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/routine/IEnumerator.h"
#include "engine/routine/Routine.h"

namespace game {

// The step sequence a task runs: a coroutine, or any enumerator stepped by hand. May be empty.
class TaskRoutine {
public:
    TaskRoutine() = default;
    TaskRoutine(std::nullptr_t) {}                                                       // NOLINT
    TaskRoutine(engine::Routine&& routine) : enumerator_(std::move(routine).Share()) {}  // NOLINT
    template <typename T>
    requires std::is_base_of_v<engine::IEnumerator, T> TaskRoutine(std::shared_ptr<T> enumerator)
        : enumerator_(std::move(enumerator)) {}  // NOLINT

    const std::shared_ptr<engine::IEnumerator>& get() const { return enumerator_; }
    explicit operator bool() const { return enumerator_ != nullptr; }

private:
    std::shared_ptr<engine::IEnumerator> enumerator_;
};

}  // namespace game
