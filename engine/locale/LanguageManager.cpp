/*
 * Finds the available translations in a folder and keeps the texts of one language loaded at a
 * time. The constructor reads every candidate once to build the culture list, then loads a first
 * language through ChangeLanguage, which reads that file again. Lookups work on the loaded texts
 * alone. Problems do not throw but collect in errors_, so a broken file merely drops out of the
 * list.
 */
#include "engine/locale/LanguageManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/locale/LanguageFile.h"

namespace engine {

LanguageManager::LanguageManager(Resources resources, std::string folder,
                                 DeviceLocale::EnvironmentReader environment,
                                 std::string_view defaultLanguage)
    : resources_(std::move(resources)), folder_(std::move(folder)), environment_(std::move(environment)) {
    std::vector<std::string> codes;
    std::error_code ec;
    const std::filesystem::path dir = resources_.Root() / folder_;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        if (path.extension() == ".json" && it->is_regular_file(ec)) {
            codes.push_back(path.stem().string());
        }
    }
    if (ec) {
        errors_.push_back("cannot list " + dir.string() + ": " + ec.message());
    }
    // Directory order is unspecified; sorting makes the culture list, and the fallback to its
    // first entry, the same on each run.
    std::sort(codes.begin(), codes.end());

    for (const std::string& code : codes) {
        // Only the culture is kept; the texts just read are discarded.
        if (std::optional<LanguageFile> file = Read(code)) {
            cultures_.push_back(file->culture);
        }
    }

    if (!cultures_.empty()) {
        // The view may point into cultures_, which ChangeLanguage leaves unchanged, so it stays
        // valid during the call.
        const std::string_view first =
            IsCultureSupported(defaultLanguage) ? defaultLanguage : cultures_.front().languageCode;
        ChangeLanguage(first);
    }
}

std::optional<LanguageFile> LanguageManager::Read(std::string_view languageCode) {
    const std::string path = folder_ + "/" + std::string(languageCode);
    std::string error;
    std::optional<std::string> text = resources_.LoadText(path, &error);
    if (!text) {
        errors_.push_back(path + ".json: " + error);
        return std::nullopt;
    }
    std::optional<LanguageFile> file = LanguageFile::Parse(*text, &error);
    if (!file) {
        errors_.push_back(path + ".json: " + error);
        return std::nullopt;
    }
    // A language is later loaded by its code, so code and file name must agree: a "de.json" that
    // claims "fr" would be listed as "fr" but read from another file.
    if (file->culture.languageCode != languageCode) {
        errors_.push_back(path + ".json: \"culture\" is \"" + file->culture.languageCode +
                          "\", not the file's name");
        return std::nullopt;
    }
    for (const std::string& warning : file->warnings) {
        errors_.push_back(path + ".json: " + warning);
    }
    return file;
}

bool LanguageManager::IsCultureSupported(std::string_view languageCode) const {
    return GetCulture(languageCode).has_value();
}

std::optional<Culture> LanguageManager::GetCulture(std::string_view languageCode) const {
    for (const Culture& culture : cultures_) {
        if (culture.languageCode == languageCode) {
            return culture;
        }
    }
    return std::nullopt;
}

std::optional<Culture> LanguageManager::GetDeviceCultureIfSupported() const {
    const std::optional<DeviceLocale::Tag> tag = DeviceLocale::FromEnvironment(environment_);
    if (!tag) {
        return std::nullopt;
    }
    if (!tag->region.empty()) {
        // For "pt_BR" this looks for "pt-BR" first and falls back to "pt" below. The comparison is
        // exact, so a file named "pt-br" would not be found.
        if (std::optional<Culture> regional = GetCulture(tag->language + "-" + tag->region)) {
            return regional;
        }
    }
    return GetCulture(tag->language);
}

std::string LanguageManager::GetSystemLanguageEnglishName() const {
    const std::optional<DeviceLocale::Tag> tag = DeviceLocale::FromEnvironment(environment_);
    return tag ? DeviceLocale::EnglishLanguageName(tag->language) : "Unknown";
}

bool LanguageManager::ChangeLanguage(std::string_view languageCode) {
    std::optional<Culture> culture = GetCulture(languageCode);
    if (!culture) {
        errors_.push_back("no translation for \"" + std::string(languageCode) + "\"");
        return false;
    }
    // Read before anything is replaced: if it fails, the previous texts and culture both stay in
    // use.
    std::optional<LanguageFile> file = Read(languageCode);
    if (!file) {
        return false;
    }
    texts_ = std::move(file->texts);
    loaded_ = std::move(culture);
    return true;
}

std::vector<std::string> LanguageManager::GetAllKeys() const {
    std::vector<std::string> keys;
    keys.reserve(texts_.size());
    for (const auto& entry : texts_) {
        // Keys are copied, so the list outlives a change of language.
        keys.push_back(entry.first);
    }
    return keys;
}

// A null pointer means that the key is missing, as opposed to an empty text. The pointer refers
// into texts_ and must not be kept across a successful ChangeLanguage, which replaces them.
const std::string* LanguageManager::GetTextValue(std::string_view key) const {
    const auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

}  // namespace engine
