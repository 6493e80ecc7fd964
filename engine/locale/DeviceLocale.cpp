/*
 * Works out the user's language from environment variables. LocaleName picks the first usable
 * variable through a reader function, so the source of the values can be swapped; Parse cuts that
 * name into language and region, and ICU supplies an English name for a language code.
 */
#include "engine/locale/DeviceLocale.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

// ASCII only: the C library's classes depend on the process locale.
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

template <typename Pred>
bool AllOf(std::string_view text, Pred pred) {
    for (char c : text) {
        if (!pred(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

DeviceLocale::EnvironmentReader DeviceLocale::ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) {
            return std::nullopt;
        }
        // Copied at once, because a later change of the environment may invalidate getenv's
        // pointer.
        return std::string(value);
    };
}

std::string DeviceLocale::LocaleName(const EnvironmentReader& environment) {
    if (!environment) {
        return {};
    }
    // An empty value counts as unset, as for the C library.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (std::optional<std::string> value = environment(name); value && !value->empty()) {
            return *value;
        }
    }
    return {};
}

std::optional<DeviceLocale::Tag> DeviceLocale::Parse(std::string_view localeName) {
    // language[_territory][.codeset][@modifier]
    const std::string_view base = localeName.substr(0, localeName.find_first_of(".@"));
    // "pt_BR.UTF-8" has the base "pt_BR" and the separator at 2, giving "pt" and "BR". Without a
    // separator the language is the whole base and the region is empty.
    const size_t separator = base.find_first_of("_-");
    const std::string_view language = base.substr(0, separator);
    const std::string_view region =
        separator == std::string_view::npos ? std::string_view{} : base.substr(separator + 1);
    if (language.size() < 2 || language.size() > 3 || !AllOf(language, IsAsciiLetter)) {
        return std::nullopt;  // also "C" and "POSIX"
    }
    Tag tag;
    for (unsigned char c : language) {
        tag.language += static_cast<char>(std::tolower(c));
    }
    // A region is two letters ("BR") or three digits ("419"). Anything else is dropped but the
    // language stays: "zh_Hans" gives "zh" with no region.
    const bool letters = region.size() == 2 && AllOf(region, IsAsciiLetter);
    const bool digits = region.size() == 3 && AllOf(region, IsAsciiDigit);
    if (letters || digits) {
        for (unsigned char c : region) {
            tag.region += static_cast<char>(std::toupper(c));
        }
    }
    return tag;
}

std::string DeviceLocale::EnglishLanguageName(std::string_view languageCode) {
    // The copy supplies the terminating null that a string_view does not promise.
    const icu::Locale locale(std::string(languageCode).c_str());
    if (locale.isBogus() || languageCode.empty()) {
        return std::string(languageCode);
    }
    icu::UnicodeString name;
    locale.getDisplayLanguage(icu::Locale::getEnglish(), name);
    std::string out;
    name.toUTF8String(out);
    return out.empty() ? std::string(languageCode) : out;
}

}  // namespace engine
