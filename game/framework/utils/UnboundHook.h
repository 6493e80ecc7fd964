#pragma once

#include <string_view>

namespace game {

// A hook the game needs (bound at start-up by the layer above that serves it) used while nothing is
// bound. The caller goes on with its default; the gap is logged as an error once per hook and run, so a
// missing binding never hides behind a default silently. Thread safe.
class UnboundHook {
public:
    UnboundHook() = delete;

    // Logs "<hook> is not bound" under the init tag the first time hook is reported; returns false
    // (for `return UnboundHook::Report("...")` in a query with a false default).
    static bool Report(std::string_view hook);
    // Whether hook has been reported since the last reset.
    static bool Reported(std::string_view hook);
};

}  // namespace game
