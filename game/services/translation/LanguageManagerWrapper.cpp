/*
 * Looks texts up in the engine's manager by key and readies them for the screen. Both the
 * formatted lookup and the length ratio go through GetTextValue, so they work on the text as
 * shown, with line breaks already turned into single characters.
 */
#include "game/services/translation/LanguageManagerWrapper.h"

#include <exception>

#include "engine/text/Format.h"
#include "engine/text/Unicode.h"
#include "game/framework/crash/CrashReports.h"

namespace game {

LanguageManagerWrapper::LanguageManagerWrapper(std::unique_ptr<engine::LanguageManager> core)
    : core_(std::move(core)) {}

std::string LanguageManagerWrapper::GetTextValue(std::string_view key) const {
    const std::string* text = core_ ? core_->GetTextValue(key) : nullptr;
    if (text == nullptr) {
        return std::string(key);
    }
    // Translation files write line breaks as the two characters \ and n.
    std::string out;
    out.reserve(text->size());
    for (size_t i = 0; i < text->size(); ++i) {
        // Stepping over the n makes the pair one line break. The bound check keeps a backslash
        // that ends the text as it is.
        if ((*text)[i] == '\\' && i + 1 < text->size() && (*text)[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += (*text)[i];
        }
    }
    return out;
}

std::string LanguageManagerWrapper::GetTextValueWithParams(std::string_view key,
                                                           std::span<const engine::FormatArg> values) const {
    try {
        return engine::FormatList(GetTextValue(key), values);
    } catch (const std::exception& e) {
        CrashReports::Record("GetTextValueWithParams", "", std::string(key) + ": " + e.what());
    } catch (...) {
        CrashReports::Record("GetTextValueWithParams", "", std::string(key));
    }
    return {};
}

float LanguageManagerWrapper::GetLengthRatio(std::string_view key, int extraChars) const {
    if (!englishLengths_) {
        return 1.f;
    }
    const std::string text = GetTextValue(key);
    if (text.empty()) {
        return 1.f;
    }
    const auto it = englishLengths_->find(std::string(key));
    // A key with no recorded English length counts as 0, so extraChars alone is the divisor. For
    // example, a 12-unit text against 8 English units and 2 extra gives 12 / 10 = 1.2.
    const long long english = it == englishLengths_->end() ? 0 : it->second;
    const long long divisor = english + extraChars;
    if (divisor <= 0) {
        return 1.f;
    }
    return static_cast<float>(engine::unicode::Utf16Length(text)) / static_cast<float>(divisor);
}

}  // namespace game
