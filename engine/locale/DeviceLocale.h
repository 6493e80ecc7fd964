#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The device's language as the desktop states it: the POSIX locale of the environment.
class DeviceLocale {
public:
    // Reads one environment variable; nullopt when it is not set.
    using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

    // A language and an optional region, normalised: "de" and "DE" from "de_DE.UTF-8@euro".
    struct Tag {
        std::string language;
        std::string region;

        bool operator==(const Tag&) const = default;
    };

    // The process environment.
    static EnvironmentReader ProcessEnvironment();

    // The locale that names the messages' language: the first non-empty of LC_ALL, LC_MESSAGES and
    // LANG, as the C library picks it. Empty when none is set.
    static std::string LocaleName(const EnvironmentReader& environment);

    // The language of a POSIX locale name ("de_DE.UTF-8", "pt_BR", "fr.UTF-8@euro"); nullopt for "C",
    // "POSIX" and anything that does not start with a language of 2 or 3 letters.
    static std::optional<Tag> Parse(std::string_view localeName);

    static std::optional<Tag> FromEnvironment(const EnvironmentReader& environment) {
        return Parse(LocaleName(environment));
    }

    // The English name of a language code through ICU ("de" gives "German"); the code itself when ICU
    // knows no name for it.
    static std::string EnglishLanguageName(std::string_view languageCode);
};

}  // namespace engine
