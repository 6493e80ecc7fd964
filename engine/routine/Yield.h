#pragma once

#include <functional>
#include <memory>
#include <variant>

namespace engine {

class IEnumerator;

// What a routine waits for before its next step.
struct WaitNextFrame {};
struct WaitForSeconds {
    float seconds = 0.f;  // scaled game time
};
struct WaitForSecondsRealtime {
    float seconds = 0.f;  // real time, runs at time scale 0 too
};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};
// A nested routine: the outer one resumes when the inner one has run out.
using NestedRoutine = std::shared_ptr<IEnumerator>;

using Yield = std::variant<WaitNextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitForEndOfFrame,
                           WaitUntil, WaitWhile, NestedRoutine>;

}  // namespace engine
