#pragma once

#include "engine/serial/Reader.h"
#include "engine/serial/TypeRegistry.h"

namespace game {

// The one whitelist of program types that the stored files may hold. The framework registers its own
// (the store's key enum); the services register their records at start-up. Main thread only.
class StoredTypes {
public:
    // The library name written for the program's own types.
    static constexpr const char* kLibrary =
        "Korvane.GameApp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    static engine::nrbf::TypeRegistry& Registry();
    static const engine::nrbf::Reader& Reader();
    // "VellTools.Common.DataStore.DataStoreKey", the boxed key of the store's table.
    static const engine::nrbf::TypePtr& DataStoreKeyType();
};

}  // namespace game
