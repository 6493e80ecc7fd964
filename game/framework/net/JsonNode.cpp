/*
 * Reads values out of JSON nodes leniently: lookups go through Find, and the conversions fall back
 * to an empty text, 0 or false when the key or the kind does not fit. TryInt holds the one rule
 * for whole numbers, which the other integer readers and AbsentOrIs share.
 */
#include "game/framework/net/JsonNode.h"

#include <charconv>
#include <limits>

namespace game {

// The result points into the node, so it is valid only while the node lives unchanged. A node that
// is not an object has no keys, and testing that first spares callers a check of their own.
const engine::Json* JsonNode::Find(const engine::Json& node, std::string_view key) {
    if (!node.is_object()) {
        return nullptr;
    }
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

std::string JsonNode::AsText(const engine::Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return {};
}

std::string JsonNode::Text(const engine::Json& node, std::string_view key) {
    const engine::Json* value = Find(node, key);
    return value ? AsText(*value) : std::string();
}

// Writes out only on success, so a caller's default survives a failure. Numbers written with a
// fraction or exponent, such as 1.0, are floating values and are refused.
bool JsonNode::TryInt(const engine::Json& value, std::int32_t& out) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_integer()) {
        // Unsigned values are tested on their own because one above the signed 64-bit range would
        // turn negative if read as int64 and could slip past the bounds. 2147483648 is refused
        // here, 2147483647 passes.
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(hi)) {
                return false;
            }
            out = static_cast<std::int32_t>(v);
            return true;
        }
        const auto v = value.get<std::int64_t>();
        if (v < lo || v > hi) {
            return false;
        }
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        std::int32_t v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text must be used up: "12" and "-5" pass, while "12a", " 12" and "+12" do not.
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) {
            out = v;
            return true;
        }
    }
    return false;
}

bool JsonNode::TryGetInt(const engine::Json& node, std::string_view key, std::int32_t& out) {
    const engine::Json* value = Find(node, key);
    return value && TryInt(*value, out);
}

bool JsonNode::AbsentOrIs(const engine::Json& node, std::string_view key, engine::Json::value_t kind) {
    const engine::Json* value = Find(node, key);
    if (!value) {
        return true;
    }
    // Integers go through TryInt rather than a comparison of types, because a non-negative number
    // may be stored as number_unsigned. So 12 and the text "12" both pass, but a number outside
    // the 32-bit range does not.
    if (kind == engine::Json::value_t::number_integer) {
        std::int32_t ignored = 0;
        return TryInt(*value, ignored);
    }
    return value->type() == kind;
}

std::int32_t JsonNode::AsInt(const engine::Json& value) {
    std::int32_t out = 0;
    return TryInt(value, out) ? out : 0;
}

std::int32_t JsonNode::Int(const engine::Json& node, std::string_view key) {
    const engine::Json* value = Find(node, key);
    return value ? AsInt(*value) : 0;
}

bool JsonNode::AsBool(const engine::Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // Setting bit 0x20 folds ASCII capitals to small letters: 'T' is 0x54 and becomes 0x74,
        // 't'. The length test comes first and keeps the indexing in range.
        return text.size() == 4 && (text[0] | 0x20) == 't' && (text[1] | 0x20) == 'r' &&
               (text[2] | 0x20) == 'u' && (text[3] | 0x20) == 'e';
    }
    return false;
}

bool JsonNode::Bool(const engine::Json& node, std::string_view key) {
    const engine::Json* value = Find(node, key);
    return value && AsBool(*value);
}

}  // namespace game
