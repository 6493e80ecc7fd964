#pragma once

namespace game {

// Binds what the framework sees of the services (the crash reporter, the first-save run flag, the gold
// pass for the lives maximum) and the services' own hooks (level progress to the save file and the
// episode event). Run once at start-up, after the data folder is known and before any store loads.
class ServiceBindings {
public:
    static void Install();
    // Undoes Install (the end of a run, and tests).
    static void Uninstall();
};

}  // namespace game
