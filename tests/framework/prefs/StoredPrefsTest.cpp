/*
 * Checks what the preference store does when it has nothing usable to read: a file that won't
 * parse, and a store that is closed. The store and the log are static and shared by the whole
 * process, so each test first puts them into a known state, with Open on a fresh folder or with
 * Close.
 */
#include "game/framework/prefs/StoredPrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/framework/log/LogManager.h"
#include "tests/framework/log/LogTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using game::StoredPrefs;

TEST(StoredPrefsTest, ACorruptFileGivesEmptyPreferencesKeepsTheBadFileAndLogsWhy) {
    testing_support::TempDir dir;
    log_test::ConsoleCapture console;
    game::LogManager::Shutdown();
    game::LogManager::SetDataFolder(dir.path());
    { std::ofstream(dir / "prefs.json") << "{ not json"; }

    StoredPrefs::Open(dir.path());
    EXPECT_EQ(StoredPrefs::GetInt("user_id", -1), -1);
    int asides = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 matches only a prefix, because the rest of the set-aside file's
        // name isn't fixed.
        if (name.rfind("prefs.json.corrupt-", 0) == 0) {
            ++asides;
            std::ifstream in(entry.path());
            std::string content;
            std::getline(in, content);
            EXPECT_EQ(content, "{ not json");
        }
    }
    EXPECT_EQ(asides, 1);
    // The warning is read back from disk, so it has to be flushed first.
    game::LogManager::Flush();
    const auto lines = log_test::ReadLines(dir / "VellTools.log");
    ASSERT_FALSE(lines.empty());
    const auto last = log_test::Split(lines.back());
    EXPECT_EQ(last.level, "Warning");
    EXPECT_THAT(last.text, testing::StartsWith("[ I/O ] StoredPrefs > "));

    // The store stays usable after the bad file: a save and a second Open bring the 9 back.
    StoredPrefs::SetInt("user_id", 9);
    EXPECT_TRUE(StoredPrefs::Save());
    StoredPrefs::Open(dir.path());
    EXPECT_EQ(StoredPrefs::GetInt("user_id"), 9);
    StoredPrefs::Close();
    game::LogManager::Shutdown();
}

TEST(StoredPrefsTest, BeforeOpenReadsGiveDefaultsAndWritesAreDropped) {
    log_test::ConsoleCapture console;
    StoredPrefs::Close();
    StoredPrefs::SetInt("k", 4);
    // Getting 2 and not 4 shows that the write was dropped, not held in memory.
    EXPECT_EQ(StoredPrefs::GetInt("k", 2), 2);
    EXPECT_FALSE(StoredPrefs::HasKey("k"));
    EXPECT_FALSE(StoredPrefs::Save());
    EXPECT_EQ(StoredPrefs::GetProtected("k"), std::nullopt);
}

}  // namespace
