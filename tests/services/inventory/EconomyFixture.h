/*
 * Sets up what the inventory and lives tests need without a running game. A save file in a
 * temporary folder and a store in memory sit under the inventory, and the same objects are bound
 * to the static services, so a change made through one is seen by the others. Those bindings are
 * global, so the fixture must outlive their use and undo them when it goes.
 */
#pragma once

#include <map>
#include <memory>

#include "engine/serial/Value.h"
#include "game/framework/Constants.h"
#include "game/framework/datastore/IDataService.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/DataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/TimeHelper.h"
#include "tests/services/time/FakeClock.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

namespace economy_test {

// The framework store in memory.
class MemoryStore final : public game::IDataService {
public:
    // Writes nothing; the count lets a test tell whether a change asked for a save.
    void Save() override { ++saves; }
    void Load() override {}
    void SetValue(game::DataStoreKey key, engine::nrbf::Value value) override {
        values[key] = std::move(value);
    }
    engine::nrbf::Value GetValue(game::DataStoreKey key) override {
        auto it = values.find(key);
        // A missing key gives an empty value and adds no entry, so reading leaves the store as it
        // was.
        return it == values.end() ? engine::nrbf::Value() : it->second;
    }
    void RemoveAllData() override { values.clear(); }
    void ForceSave() override {}
    void Remove(game::DataStoreKey key) override { values.erase(key); }

    std::map<game::DataStoreKey, engine::nrbf::Value> values;
    int saves = 0;
};

// A fresh save file in a folder of its own, which is also the game's data folder, the inventory over it,
// the lives service bound to both and a fake clock; level progress in a memory store. Everything is
// unbound again at the end.
class EconomyFixture {
public:
    EconomyFixture()
        : persister(std::make_unique<game::DataPersister>(
              dir.path().string(), game::DataPersister::Platform{nullptr, nullptr, &store})),
          inventory(*persister, notifications, store) {
        game::Constants::SetPersistentDataPath(dir.path().string());
        game::TimeHelper::BindDataPersister(persister.get());
        game::LivesHelper::Bind(&inventory, persister.get(), &store);
        game::UserLevelDataHelper::BindDataService(&store);
        // The level cache is static; without this a level reached in an earlier test would be seen
        // here instead of the empty store.
        game::UserLevelDataHelper::ResetCache();
        game::Constants::BindPassVip(nullptr);
        game::Constants::TimeInSecondsForLive = 1800;
    }
    // Unbinds before the members are destroyed, so no static service is left pointing at them.
    ~EconomyFixture() {
        game::LivesHelper::Bind(nullptr, nullptr, nullptr);
        game::TimeHelper::BindDataPersister(nullptr);
        game::UserLevelDataHelper::BindDataService(nullptr);
        game::UserLevelDataHelper::ResetCache();
        game::Constants::BindPassVip(nullptr);
    }

    void ReachLevel(int level) {
        game::UserLevelDataHelper::UnlockLevel(level, false);
        // Drops the cached level so that the next question is answered from the store.
        game::UserLevelDataHelper::ResetCache();
    }

    testing_support::FrameStepper frames;
    testing_support::FakeClock clock;
    testing_support::TempDir dir;
    MemoryStore store;
    game::NotificationCenter notifications;
    // The order of these members matters: the persister is built from the folder and the store,
    // the inventory from the persister, and they are destroyed in reverse.
    std::unique_ptr<game::DataPersister> persister;
    game::InventoryHelper inventory;
};

}  // namespace economy_test
