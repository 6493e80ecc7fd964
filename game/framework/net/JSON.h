#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/serial/Json.h"

namespace game {

// The time-sliced parse of large replies: an application-lifetime task that parses on the main thread
// for at most a tenth of a frame per slice.
class JSON {
public:
    using Completion = std::function<void(engine::Json& root)>;
    using Failure = std::function<void(const std::string& error)>;

    // Starts the parse and returns at once; exactly one of the two handlers runs, on the main thread in
    // a later frame. Needs a live engine.
    static void ParseAsync(std::string text, Completion onComplete, Failure onError);

    // Slices at most this many characters when set (tests force slicing with it); 0 times the slices.
    static inline std::size_t sliceCharactersForTests = 0;
};

}  // namespace game
