#pragma once

#include <string>
#include <string_view>

#include "engine/serial/Json.h"

namespace game {

// The JSON text form the backend is sent: no blanks inside objects, "[ " and ", " in arrays.
class WireJson {
public:
    // Double quotes around the text; backslash, quote, \b \f \n \r \t escaped by letter and every other
    // control character as \u00XX, so no character of the text can end the string early.
    static void AppendQuoted(std::string& out, std::string_view text);
    static std::string Quote(std::string_view text);
    // The general decimal form: the shortest text that reads back as the same float.
    static std::string FloatText(float value);
    // Arrays "[ a, b]", objects {"k":v,...}, keys and strings quoted as above.
    static void AppendNode(std::string& out, const engine::Json& node);
};

}  // namespace game
