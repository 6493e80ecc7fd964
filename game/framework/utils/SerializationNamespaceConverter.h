#pragma once

#include <string>
#include <string_view>

#include "engine/serial/Type.h"
#include "engine/serial/TypeRegistry.h"

namespace game {

// Binds type names of files written under the framework's older namespace to the current types, for a
// reader that should accept such files. Lookups go only through the given whitelist.
class SerializationNamespaceConverter {
public:
    explicit SerializationNamespaceConverter(const engine::nrbf::TypeRegistry& registry)
        : registry_(registry) {}

    // The registered type for typeName with "SornGames.Ilvo" replaced by "VellGames.Ostrel"; null when the
    // whitelist has no such type. The registry matches program types by full class name alone, so the
    // assembly name takes no part.
    engine::nrbf::TypePtr BindToType(std::string_view assemblyName, std::string_view typeName) const;

    // Every occurrence of the old namespace replaced by the current one.
    static std::string ReplaceNamespace(std::string_view name);

private:
    const engine::nrbf::TypeRegistry& registry_;
};

}  // namespace game
