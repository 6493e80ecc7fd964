#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/locale/Culture.h"
#include "engine/locale/LanguageManager.h"
#include "game/services/translation/LanguageManagerWrapper.h"

namespace game {

// Where every caller finds the translation front. The first use makes it over the translations of
// the game's assets and picks the language once: the device language when there is a translation
// for it, else the default (English). Main thread only.
class TranslationHelper {
public:
    static LanguageManagerWrapper& Instance();

    // The first supported culture whose language code equals the code exactly, or none.
    static std::optional<engine::Culture> GetCultureFromCode(std::string_view languageCode);

    // Makes the front over the given manager and runs the first-use set-up on it, replacing any front
    // made before. The app calls it when its assets live elsewhere; tests call it with their own files.
    static LanguageManagerWrapper& Install(std::unique_ptr<engine::LanguageManager> core);
    // Forgets the front; the next Instance() makes a new one.
    static void Reset();

private:
    static void SetUp(LanguageManagerWrapper& front);

    static inline std::unique_ptr<LanguageManagerWrapper> _instance;
};

}  // namespace game
