#pragma once

#include <functional>

namespace game {

// The run flag the save loops wait for (the first save of the run has been triggered). The flag lives
// with the services' run flags; they bind it here at start-up so the framework's loops can read it.
class FirstSaveGate {
public:
    static void Bind(std::function<bool()> isFirstTimeSaveCalled) { gate = std::move(isFirstTimeSaveCalled); }
    // Closed while nothing is bound (logged once: the save loops would never write).
    static bool IsOpen();

private:
    static inline std::function<bool()> gate;
    static const bool resetRegistered_;
};

}  // namespace game
