#pragma once

#include <functional>
#include <string>
#include <tuple>

namespace engine {

// Process-wide state (a service held by a locator, a binding, a cached record, a flag of the run)
// registers here how to forget itself, so one call, ResetAll, brings the process back to the state it
// started in. Every test starts from it; nothing else should need it.
//
// Register from the source file that owns the state, at static initialisation
// (`const bool registered = StaticReset::Register(...)`), so the resetter is linked exactly when the
// state is. Layers: 0 is the engine, the game numbers its subsystems above it; ResetAll runs the
// higher layers first (their state may hold on to lower services), and within a layer in the order of
// registration. A resetter must not depend on another one having run.
class StaticReset {
public:
    using Resetter = std::function<void()>;

    // Returns true (for the namespace-scope constant that registers).
    static bool Register(int layer, std::string name, Resetter reset);

    // Registers putting each variable back to the value it holds now: call it where they still hold
    // their initial values, at static initialisation after their definitions.
    template <typename... T>
    static bool Keep(int layer, std::string name, T&... variables) {
        return Register(layer, std::move(name), [initial = std::make_tuple(variables...), &variables...] {
            std::tie(variables...) = initial;
        });
    }

    // Runs every resetter. One that throws does not stop the others; the failures are then thrown
    // together as one std::runtime_error naming each.
    static void ResetAll();
};

}  // namespace engine
