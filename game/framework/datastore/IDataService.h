#pragma once

#include "engine/serial/Value.h"
#include "game/framework/datastore/DataStoreKey.h"

namespace game {

// The framework's keyed store. Values live in memory on the main thread; Save, SetValue and Remove mark
// the table for the save loop, ForceSave writes at once when a write is due.
class IDataService {
public:
    virtual ~IDataService() = default;
    virtual void Save() = 0;
    virtual void Load() = 0;
    virtual void SetValue(DataStoreKey key, engine::nrbf::Value value) = 0;
    // The stored value, or a null value when the key is absent.
    virtual engine::nrbf::Value GetValue(DataStoreKey key) = 0;
    virtual void RemoveAllData() = 0;
    virtual void ForceSave() = 0;
    virtual void Remove(DataStoreKey key) = 0;
};

}  // namespace game
