#pragma once

#include "game/framework/datastore/IDataService.h"

namespace game {

// Hands out the framework store: the file store, or the memory-only one in simulation mode. The choice
// made at the first call holds for the run.
class Services {
public:
    static IDataService& GetDataService();
    // The next call chooses again (the process-wide reset).
    static void Forget();

private:
    static inline IDataService* _instance = nullptr;
};

}  // namespace game
