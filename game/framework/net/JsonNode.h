#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/serial/Json.h"

namespace game {

// Reading backend replies: an absent key, or a value of another kind, reads as no text, 0 or false,
// never as an exception.
class JsonNode {
public:
    static const engine::Json* Find(const engine::Json& node, std::string_view key);
    static bool Has(const engine::Json& node, std::string_view key) { return Find(node, key) != nullptr; }
    // Strings as they are; any other kind reads as "".
    static std::string Text(const engine::Json& node, std::string_view key);
    static std::string AsText(const engine::Json& value);
    // Whole numbers in the 32-bit range, also written as text ("12"); anything else 0.
    static std::int32_t Int(const engine::Json& node, std::string_view key);
    static std::int32_t AsInt(const engine::Json& value);
    static bool TryInt(const engine::Json& value, std::int32_t& out);
    // True when the key is present and holds a whole number.
    static bool TryGetInt(const engine::Json& node, std::string_view key, std::int32_t& out);
    // True when the key is absent or holds a value of the given kind: a reply member of another kind
    // marks the reply as malformed.
    static bool AbsentOrIs(const engine::Json& node, std::string_view key, engine::Json::value_t kind);
    // True only for JSON true or the text "true" in any letter case.
    static bool Bool(const engine::Json& node, std::string_view key);
    static bool AsBool(const engine::Json& value);
};

}  // namespace game
