/*
 * Checks how a language and region are read from the locale variables and how a language code gets
 * its English name. The variables come through a reader callback, so the cases run on in-memory
 * maps and leave the process environment alone. LC_ALL wins over LC_MESSAGES, which wins over
 * LANG; the winning value is then cut down to language and region, without encoding or modifier.
 */
#include "engine/locale/DeviceLocale.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using engine::DeviceLocale;

// The closure owns the map, so the reader stays valid after this call. A missing name gives
// nullopt, but an empty value comes back as an empty string.
DeviceLocale::EnvironmentReader Env(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        const auto it = values.find(name);
        if (it == values.end()) {
            return std::nullopt;
        }
        return it->second;
    };
}

struct EnvCase {
    std::map<std::string, std::string> env;
    // nullopt means no usable language, which is different from a Tag whose region is empty.
    std::optional<DeviceLocale::Tag> expected;
};

TEST(DeviceLocaleTest, LanguageFromEnvironment) {
    // The first non-empty variable decides even if it names no language: LC_ALL=POSIX gives
    // nothing although LANG is de_DE. Letter case is normalised, so EN_us becomes en and US.
    const std::vector<EnvCase> cases = {
        {{{"LANG", "de_DE.UTF-8"}}, DeviceLocale::Tag{"de", "DE"}},
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "it_IT"}, {"LANG", "de_DE"}},
         DeviceLocale::Tag{"fr", "FR"}},
        {{{"LC_MESSAGES", "it_IT"}, {"LANG", "de_DE"}}, DeviceLocale::Tag{"it", "IT"}},
        // An empty value counts as unset.
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "es_ES"}}, DeviceLocale::Tag{"es", "ES"}},
        {{{"LANG", "fr.UTF-8@euro"}}, DeviceLocale::Tag{"fr", ""}},
        {{{"LANG", "pt_BR"}}, DeviceLocale::Tag{"pt", "BR"}},
        {{{"LANG", "es_419.UTF-8"}}, DeviceLocale::Tag{"es", "419"}},
        {{{"LANG", "EN_us"}}, DeviceLocale::Tag{"en", "US"}},
        {{{"LANG", "sr_RS@latin"}}, DeviceLocale::Tag{"sr", "RS"}},
        {{{"LANG", "de_Schweiz"}}, DeviceLocale::Tag{"de", ""}},  // a region we cannot read is dropped
        // No language: the C locale in its spellings, garbage, nothing set.
        {{{"LANG", "C"}}, std::nullopt},
        {{{"LANG", "C.UTF-8"}}, std::nullopt},
        {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, std::nullopt},
        {{{"LANG", "english"}}, std::nullopt},
        {{{"LANG", "d3_DE"}}, std::nullopt},
        {{{"LANG", ".UTF-8"}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const EnvCase& c : cases) {
        const auto reader = Env(c.env);
        EXPECT_EQ(DeviceLocale::FromEnvironment(reader), c.expected)
            << "locale \"" << DeviceLocale::LocaleName(reader) << "\"";
    }
}

TEST(DeviceLocaleTest, NoReaderMeansNoLocale) {
    // A null reader yields an empty name instead of being called.
    EXPECT_EQ(DeviceLocale::LocaleName(nullptr), "");
}

TEST(DeviceLocaleTest, EnglishNamesOfLanguages) {
    EXPECT_EQ(DeviceLocale::EnglishLanguageName("de"), "German");
    EXPECT_EQ(DeviceLocale::EnglishLanguageName("en"), "English");
    EXPECT_EQ(DeviceLocale::EnglishLanguageName("ja"), "Japanese");
    EXPECT_EQ(DeviceLocale::EnglishLanguageName(""), "");
}

}  // namespace
