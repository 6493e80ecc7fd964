#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/locale/Culture.h"

namespace engine {

// One translation file, assets/Localization/<code>.json:
//
//   {"culture": "de", "name": "German", "texts": {"strYes": "Ja", "strLevelNo": "Level {0}", ...}}
//
// "culture" is the language code and must equal the file's name; "name" is the language's English
// name; "texts" maps each key to its text. A text may hold the two characters backslash and n where
// a line breaks (the translation front turns them into real breaks). A key whose value is not a
// string is skipped and named in `warnings`; anything else malformed refuses the whole file.
struct LanguageFile {
    Culture culture;
    std::map<std::string, std::string, std::less<>> texts;
    std::vector<std::string> warnings;

    // The parsed file, or nullopt with the reason in `error` (when given).
    static std::optional<LanguageFile> Parse(std::string_view json, std::string* error = nullptr);
};

}  // namespace engine
