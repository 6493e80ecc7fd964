#include "game/framework/datastore/DataMemoryService.h"

namespace game {

IDataService& DataMemoryService::GetInstance() {
    static DataMemoryService instance;
    return instance;
}

void DataMemoryService::SetValue(DataStoreKey key, engine::nrbf::Value value) {
    _values[static_cast<std::int64_t>(key)] = std::move(value);
}

engine::nrbf::Value DataMemoryService::GetValue(DataStoreKey key) {
    auto it = _values.find(static_cast<std::int64_t>(key));
    return it == _values.end() ? engine::nrbf::Value() : it->second;
}

}  // namespace game
