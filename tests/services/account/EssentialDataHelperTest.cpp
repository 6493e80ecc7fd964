/*
 * Checks the small set of account values mirrored in the stored preferences. Setters and getters
 * work on the open preferences, and reopening the same folder shows what really reached the disk.
 * The login token is treated apart from the rest: it must not be readable in the file, though a
 * clear one under the old key is still accepted.
 */
#include "game/services/account/EssentialDataHelper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/prefs/Preferences.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using game::StoredPrefs;

class EssentialDataHelperTest : public ::testing::Test, protected services_test::ServicesFixture {
protected:
    // Reads the raw file, past the preferences layer, so a test can see the stored bytes. A file
    // that cannot be opened gives an empty string.
    std::string PrefsFileText() {
        std::ifstream in(dir / "prefs.json");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    game::EssentialDataHelper mirror;
};

// With nothing stored, the highest level reads as 1, not 0, and missing texts read as empty.
TEST_F(EssentialDataHelperTest, DefaultsOfAnEmptyMirror) {
    EXPECT_EQ(mirror.GetUserId(), 0);
    EXPECT_EQ(mirror.GetUserToken(), "");
    EXPECT_EQ(mirror.GetCrmId(), "");
    EXPECT_EQ(mirror.GetFbId(), "");
    EXPECT_EQ(mirror.GetUserFbId(), "");
    EXPECT_EQ(mirror.GetMaxLevel(), 1);
    EXPECT_FALSE(mirror.GetIsDeviceBanned());
}

TEST_F(EssentialDataHelperTest, ValuesSurviveAReopenOnceSaved) {
    mirror.SetUserId(77);
    mirror.SetCrmId("crm-1");
    mirror.SetUserToken("secret-token");
    mirror.SetMaxLevel(12);  // saves
    // Opening the folder again makes the getters read from the saved file instead of the values
    // still in memory.
    StoredPrefs::Open(dir.path());
    EXPECT_EQ(mirror.GetUserId(), 77);
    EXPECT_EQ(mirror.GetCrmId(), "crm-1");
    EXPECT_EQ(mirror.GetUserToken(), "secret-token");
    EXPECT_EQ(mirror.GetMaxLevel(), 12);
    EXPECT_EQ(PrefsFileText().find("secret-token"), std::string::npos);  // never in the clear
}

// The clear value is used while it is the only one there. Writing a new token removes the old key,
// so no readable copy stays behind.
TEST_F(EssentialDataHelperTest, AClearTokenFromAnOlderBuildIsStillRead) {
    StoredPrefs::SetString("user_token", "old-clear");
    EXPECT_EQ(mirror.GetUserToken(), "old-clear");
    mirror.SetUserToken("new");
    EXPECT_FALSE(StoredPrefs::HasKey("user_token"));
    EXPECT_EQ(mirror.GetUserToken(), "new");
}

// The flag is written as "True" and compared without regard to case; other text, such as "yes",
// counts as not banned.
TEST_F(EssentialDataHelperTest, BanFlagIsStoredAsTextAndReadInAnyCase) {
    mirror.SetIsDeviceBanned(true);
    EXPECT_EQ(StoredPrefs::GetString("is_device_banned"), "True");
    EXPECT_TRUE(mirror.GetIsDeviceBanned());
    StoredPrefs::SetString("is_device_banned", "TRUE");
    EXPECT_TRUE(mirror.GetIsDeviceBanned());
    StoredPrefs::SetString("is_device_banned", "yes");
    EXPECT_FALSE(mirror.GetIsDeviceBanned());
}

// The wipe covers the whole preference store, including keys this class never wrote. Reopening
// shows that the removal itself was saved.
TEST_F(EssentialDataHelperTest, RemoveAllDataWipesEveryPreferenceAndTheToken) {
    StoredPrefs::SetInt("someone_elses_key", 3);
    mirror.SetUserId(5);
    mirror.SetUserToken("t");
    mirror.RemoveAllData();
    StoredPrefs::Open(dir.path());
    EXPECT_FALSE(StoredPrefs::HasKey("someone_elses_key"));
    EXPECT_EQ(mirror.GetUserId(), 0);
    EXPECT_EQ(mirror.GetUserToken(), "");
}

}  // namespace
