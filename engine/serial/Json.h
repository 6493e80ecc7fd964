#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// How deep arrays and objects may nest in any JSON the program reads. Far above what its files and
// replies hold, and low enough that nothing walking the tree (dump, comparison, copies) runs out of stack.
inline constexpr int kMaxJsonDepth = 64;

// Whether the nesting of arrays and objects in `text` stays within `limit` (strings are skipped). A
// linear scan with no recursion, so hostile text is refused before a tree is built.
bool JsonDepthWithin(std::string_view text, int limit = kMaxJsonDepth);

// Parses JSON text; nullopt (never an exception) for text that is not JSON or nests deeper than
// kMaxJsonDepth, with the reason in `error` when given.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

inline std::optional<Json> TryParseJson(std::string_view text) {
    return ParseJson(text);
}

}  // namespace engine
