/*
 * Turns a JSON tree into the text sent to the backend by appending to one caller-owned string.
 * AppendNode walks the tree recursively and hands keys and strings to AppendQuoted and fractional
 * numbers to ShortestText. Existing content of the output string is kept, so a caller can build a
 * larger message around a node.
 */
#include "game/framework/net/WireJson.h"

#include <charconv>
#include <cmath>

namespace game {

void WireJson::AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char ch : text) {
        // Plain char may be signed; without the cast, UTF-8 bytes above 0x7f would be negative and
        // fall into the control range below. As it is, they pass through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

std::string WireJson::Quote(std::string_view text) {
    std::string out;
    AppendQuoted(out, text);
    return out;
}

namespace {

// The type matters: 0.1f gives 0.1 as a float, but widened to double first it would give
// 0.10000000149011612.
template <class F>
std::string ShortestText(F value) {
    // Neither NaN nor infinity is JSON.
    if (!std::isfinite(value)) {
        return "null";
    }
    // The shortest form of a double needs at most 24 characters, so the conversion can't run out
    // of room. to_chars writes no terminator, hence the length taken from result.ptr.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string WireJson::FloatText(float value) {
    return ShortestText(value);
}

void WireJson::AppendNode(std::string& out, const engine::Json& node) {
    switch (node.type()) {
        case engine::Json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = node.begin(); it != node.end(); ++it) {
                if (!first) {
                    out += ',';
                }
                first = false;
                AppendQuoted(out, it.key());
                out += ':';
                AppendNode(out, it.value());
            }
            out += '}';
            break;
        }
        case engine::Json::value_t::array: {
            // The blank belongs to the opening bracket, so an empty array comes out as "[ ]",
            // while an empty object is "{}".
            out += "[ ";
            bool first = true;
            for (const auto& element : node) {
                if (!first) {
                    out += ", ";
                }
                first = false;
                AppendNode(out, element);
            }
            out += ']';
            break;
        }
        case engine::Json::value_t::string:
            AppendQuoted(out, node.get_ref<const std::string&>());
            break;
        case engine::Json::value_t::number_integer:
            out += std::to_string(node.get<std::int64_t>());
            break;
        // Kept apart from the signed case so that values above the int64 maximum keep their
        // digits.
        case engine::Json::value_t::number_unsigned:
            out += std::to_string(node.get<std::uint64_t>());
            break;
        case engine::Json::value_t::number_float:
            out += ShortestText(node.get<double>());
            break;
        case engine::Json::value_t::boolean:
            out += node.get<bool>() ? "true" : "false";
            break;
        default:
            out += "null";
    }
}

}  // namespace game
