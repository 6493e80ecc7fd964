#pragma once

namespace game {

class IDataPersister;
class IDataService;

// The end of a run for the two stores: a write under way ends first, then each store is written once
// with its newest state, through the same first-save gate as every save (a quit during start-up never
// writes defaults over the player's files). After it nothing is left pending.
class QuitSaver {
public:
    // The framework store, then the main save file.
    static void SaveBoth(IDataService& dataService, IDataPersister& persister);
    // The same on the run's stores.
    static void SaveBoth();
};

}  // namespace game
