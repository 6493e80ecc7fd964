#pragma once

namespace game {

// Binds what the framework sees of the services (the crash reporter, the first-save run flag, the gold
// pass for the lives maximum, the object pools for motion routines) and the services' own hooks (level
// progress to the save file and the episode event). Run once at start-up, after the data folder is known and
// before any store loads.
class ServiceBindings {
public:
    static void Install();
    // Binds the services that read the main save file (loading it) and initialises lives and the
    // clock, as the start-up sequence does after the services are set up.
    static void BindSaveFileUsers();
    // Undoes Install (the end of a run, and tests).
    static void Uninstall();
};

}  // namespace game
