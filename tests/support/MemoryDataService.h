#pragma once

#include <map>
#include <string>

#include "game/framework/datastore/IDataService.h"

namespace testing_support {

// The framework store in memory, counting the calls that mark it dirty.
class MemoryDataService final : public game::IDataService {
public:
    void Save() override { ++saves; }
    void Load() override {}
    void SetValue(game::DataStoreKey key, engine::nrbf::Value value) override {
        values[key] = std::move(value);
    }
    engine::nrbf::Value GetValue(game::DataStoreKey key) override {
        auto it = values.find(key);
        return it == values.end() ? engine::nrbf::Value() : it->second;
    }
    void RemoveAllData() override { values.clear(); }
    void ForceSave() override {}
    void Remove(game::DataStoreKey key) override { values.erase(key); }

    // The text under key, empty when there is none.
    std::string Text(game::DataStoreKey key) {
        const auto v = GetValue(key);
        return v.AsString() ? *v.AsString() : std::string();
    }

    std::map<game::DataStoreKey, engine::nrbf::Value> values;
    int saves = 0;
};

}  // namespace testing_support
