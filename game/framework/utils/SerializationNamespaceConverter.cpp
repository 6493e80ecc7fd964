/*
 * Rewrites type names from the old namespace to the current one and looks the result up in a
 * registry, giving null when nothing is found. The converter holds only a reference, so the
 * registry must outlive it.
 */
#include "game/framework/utils/SerializationNamespaceConverter.h"

namespace game {

namespace {
constexpr std::string_view kOldNamespace = "SornGames.Ilvo";
constexpr std::string_view kNewNamespace = "VellGames.Ostrel";
}  // namespace

std::string SerializationNamespaceConverter::ReplaceNamespace(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = name.find(kOldNamespace, pos);
        if (hit == std::string_view::npos) {
            out.append(name.substr(pos));
            return out;
        }
        out.append(name.substr(pos, hit - pos));
        out.append(kNewNamespace);
        // Continues behind the match in the input, so inserted text is never searched again and
        // each round moves forward.
        pos = hit + kOldNamespace.size();
    }
}

// The registry does not compare libraries, so the assembly name has no part in the lookup.
engine::nrbf::TypePtr SerializationNamespaceConverter::BindToType(std::string_view /*assemblyName*/,
                                                                  std::string_view typeName) const {
    auto resolved = registry_.Resolve(ReplaceNamespace(typeName));
    return resolved ? *resolved : nullptr;
}

}  // namespace game
