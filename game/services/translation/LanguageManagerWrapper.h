#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/locale/LanguageManager.h"
#include "engine/text/FormatArg.h"

namespace game {

// The one way the game reads its visible texts: by key, in the language chosen at start-up
// (TranslationHelper sets it up). A missing key shows as the key itself, so a gap in a translation is
// visible but never breaks a screen. Main thread only.
class LanguageManagerWrapper {
public:
    // Owns the package's manager; a null one gives a front that shows every key as it is.
    explicit LanguageManagerWrapper(std::unique_ptr<engine::LanguageManager> core);

    // The text in the loaded language with each backslash-n pair turned into a line break; the key
    // unchanged when there is no text for it.
    std::string GetTextValue(std::string_view key) const;

    // GetTextValue formatted with the values ("{0}", "{1}", ...); empty, and reported, when the text
    // and the values do not fit together.
    std::string GetTextValueWithParams(std::string_view key, std::span<const engine::FormatArg> values) const;
    template <typename... Args>
    requires(std::is_constructible_v<engine::FormatArg, const Args&>&&...) std::string
        GetTextValueWithParams(std::string_view key, const Args&... values)
    const {
        const std::vector<engine::FormatArg> list{engine::FormatArg(values)...};
        return GetTextValueWithParams(key, std::span<const engine::FormatArg>(list));
    }

    // How much longer the current text is than the English one, for layout: current length over
    // (English length + extraChars), in UTF-16 units; 1 when no English lengths were recorded, the
    // text is empty or the divisor is not positive.
    float GetLengthRatio(std::string_view key, int extraChars) const;

    engine::LanguageManager* Core() const { return core_.get(); }
    const std::optional<std::unordered_map<std::string, int>>& EnglishLengths() const {
        return englishLengths_;
    }
    const std::string& Locale() const { return locale_; }

private:
    friend class TranslationHelper;

    std::unique_ptr<engine::LanguageManager> core_;
    // Filled only when the device language is not English.
    std::optional<std::unordered_map<std::string, int>> englishLengths_;
    // The English name of the device's system language.
    std::string locale_;
};

}  // namespace game
