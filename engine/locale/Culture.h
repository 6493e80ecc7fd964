#pragma once

#include <string>

namespace engine {

// A language the game has texts for: its code as the translation file is named ("en", "de", "pt-BR")
// and its name in English ("German").
struct Culture {
    std::string languageCode;
    std::string englishName;

    bool operator==(const Culture&) const = default;
};

}  // namespace engine
