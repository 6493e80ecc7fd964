/*
 * Checks that an override file nested 100,000 arrays deep makes Load return false with a message,
 * while values from the defaults file can still be read.
 */
#include "game/framework/settings/BuildSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempDir.h"

namespace game {
namespace {

TEST(BuildSettingsTest, ADeeplyNestedOverrideIsRefusedAndTheDefaultsStay) {
    testing_support::TempDir dir;
    // Both streams are temporaries that close at the end of their statements, so the files are
    // complete before Load reads them.
    std::ofstream(dir.path() / "defaults.json") << R"({"deepSettingsTestKey": "help@example.org"})";
    std::ofstream(dir.path() / "settings.json")
        << "{\"supportEmail\": " << std::string(100000, '[') << std::string(100000, ']') << "}";
    std::string error;
    EXPECT_FALSE(BuildSettings::Load(dir.path() / "defaults.json", dir.path() / "settings.json", error));
    EXPECT_NE(error.find("nests deeper"), std::string::npos) << error;
    EXPECT_EQ(BuildSettings::Get("deepSettingsTestKey"), "help@example.org");
}

}  // namespace
}  // namespace game
