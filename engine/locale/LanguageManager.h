#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/locale/Culture.h"
#include "engine/locale/DeviceLocale.h"
#include "engine/locale/LanguageFile.h"
#include "engine/resources/Resources.h"

namespace engine {

// The game's texts by key, one language loaded at a time. The supported languages are the translation
// files in a folder of the assets (LanguageFile describes their shape); the default language is
// loaded at construction. A plain object, not a scene object: whoever owns it keeps it across scene
// loads. Main thread only.
class LanguageManager {
public:
    static constexpr std::string_view kDefaultFolder = "Localization";
    static constexpr std::string_view kDefaultLanguage = "en";

    // Reads every "<code>.json" in `folder` of the assets. Files that cannot be read or parsed, or
    // whose "culture" differs from their name, are left out and named in LoadErrors(). Loads
    // `defaultLanguage` when supported, else the first supported language, else none.
    explicit LanguageManager(Resources resources, std::string folder = std::string(kDefaultFolder),
                             DeviceLocale::EnvironmentReader environment = DeviceLocale::ProcessEnvironment(),
                             std::string_view defaultLanguage = kDefaultLanguage);

    // Sorted by language code.
    const std::vector<Culture>& GetSupportedLanguages() const { return cultures_; }
    bool IsCultureSupported(std::string_view languageCode) const;
    // The supported culture of that exact code, or nullopt.
    std::optional<Culture> GetCulture(std::string_view languageCode) const;

    // The device language when there is a translation for it: the locale's language with its region
    // ("pt-BR") when such a file exists, else the bare language ("pt"); nullopt otherwise.
    std::optional<Culture> GetDeviceCultureIfSupported() const;
    // The English name of the device's language ("German"), "Unknown" when the environment names none.
    std::string GetSystemLanguageEnglishName() const;

    // Loads the translation of that code. False, with the loaded language unchanged and the reason in
    // LoadErrors(), for an unsupported code or a file that no longer reads.
    bool ChangeLanguage(std::string_view languageCode);
    // The loaded culture, or nullopt when there is no translation at all.
    const std::optional<Culture>& CurrentlyLoadedCulture() const { return loaded_; }

    // Every key of the loaded language, sorted.
    std::vector<std::string> GetAllKeys() const;
    // The text of a key in the loaded language, or null when it has none. Valid until the next
    // ChangeLanguage.
    const std::string* GetTextValue(std::string_view key) const;

    // What went wrong while reading the translation files, in order, for the caller to log.
    const std::vector<std::string>& LoadErrors() const { return errors_; }

private:
    std::optional<LanguageFile> Read(std::string_view languageCode);

    Resources resources_;
    std::string folder_;
    DeviceLocale::EnvironmentReader environment_;
    std::vector<Culture> cultures_;
    std::optional<Culture> loaded_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::vector<std::string> errors_;
};

}  // namespace engine
