/*
 * Holds the registry, its reader and the key type as function-local statics, so registration
 * during static initialisation finds the registry already built.
 */
#include "game/framework/datastore/StoredTypes.h"

namespace game {

engine::nrbf::TypeRegistry& StoredTypes::Registry() {
    static engine::nrbf::TypeRegistry registry;
    return registry;
}

const engine::nrbf::Reader& StoredTypes::Reader() {
    static const engine::nrbf::Reader reader(Registry());
    return reader;
}

// The first call registers the enum; later calls return the same type.
const engine::nrbf::TypePtr& StoredTypes::DataStoreKeyType() {
    static const engine::nrbf::TypePtr type =
        Registry().RegisterEnum("VellTools.Common.DataStore.DataStoreKey", kLibrary);
    return type;
}

}  // namespace game
