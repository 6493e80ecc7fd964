/*
 * Keeps values in a table keyed by the enum's number widened to 64 bits, inside one process-wide
 * instance that a framework-layer reset empties but does not destroy.
 */
#include "game/framework/datastore/DataMemoryService.h"
#include "engine/core/StaticReset.h"
#include "game/framework/utils/ResetLayer.h"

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
    // An absent key and a stored null look the same to the caller.
    return it == _values.end() ? engine::nrbf::Value() : it->second;
}

namespace {
const bool registered = engine::StaticReset::Register(
    ResetLayer::Framework, "DataMemoryService", [] { DataMemoryService::GetInstance().RemoveAllData(); });
}  // namespace

}  // namespace game
