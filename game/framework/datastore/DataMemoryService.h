#pragma once

#include "engine/serial/Tables.h"
#include "game/framework/datastore/IDataService.h"

namespace game {

// The store kept in memory only, chosen in simulation mode; nothing reaches the disk.
class DataMemoryService final : public IDataService {
public:
    static IDataService& GetInstance();

    void Save() override {}
    void Load() override { _values.clear(); }
    void SetValue(DataStoreKey key, engine::nrbf::Value value) override;
    engine::nrbf::Value GetValue(DataStoreKey key) override;
    void RemoveAllData() override { _values.clear(); }
    void ForceSave() override {}
    void Remove(DataStoreKey key) override { _values.erase(static_cast<std::int64_t>(key)); }

private:
    engine::nrbf::EnumTable _values;
};

}  // namespace game
