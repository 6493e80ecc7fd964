/*
 * Parses JSON text after a flat scan has bounded its nesting, so the parser does not get to see
 * text that is too deep. Both kinds of failure end in nullopt.
 */
#include "engine/serial/Json.h"

namespace engine {

bool JsonDepthWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character cannot end the text
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                // Counts the bracket before comparing, so with limit 2 the text [[1]] passes and
                // [[[ stops at its third bracket.
                if (++depth > limit) {
                    return false;
                }
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    if (!JsonDepthWithin(text)) {
        if (error) {
            *error = "JSON nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        }
        return std::nullopt;
    }
    Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, nlohmann reports a syntax error by returning a discarded value.
    if (parsed.is_discarded()) {
        if (error) {
            *error = "not valid JSON";
        }
        return std::nullopt;
    }
    return parsed;
}

}  // namespace engine
