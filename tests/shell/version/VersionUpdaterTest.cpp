/*
 * Checks the start-up version check: what it stores, wipes, logs and reports when the saved
 * version differs from the running build, and the comparison rules of VersionHelper. The fixture
 * points process-wide state at a temporary folder and in-memory stores. A test seeds `store`, sets
 * Constants::Version where the default will not do, calls CheckVersion and then reads the store,
 * the captured log, the session flag or the crash reporter. Since that state outlives a test,
 * whatever a test changes has to be put back or set anew.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/io/DataFolderLock.h"
#include "game/framework/Constants.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/datastore/IDataService.h"
#include "game/framework/log/LogConsole.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/shell/version/VersionHelper.h"
#include "game/shell/version/VersionUpdater.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/MemoryDataService.h"
#include "tests/support/RecordingCrashReporter.h"
#include "tests/support/TempDir.h"

using namespace game;

namespace {

using MemoryStore = testing_support::MemoryDataService;

// `store` is what CheckVersion is given, while `levels` is bound to UserLevelDataHelper, so level
// progress never adds to the `saves` count the tests check on `store`.
class VersionUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Constants::SetPersistentDataPath(dir.path().string());
        StoredPrefs::Open(dir.path());
        LogManager::SetDataFolder(dir.path());
        LogManager::SetLogToConsole(true);
        // The sink captures this fixture and appends under the mutex, so a line logged from
        // another thread cannot collide with Logged reading the list.
        LogConsole::SetSink([this](LogLevel, std::string_view text) {
            std::lock_guard lock(mutex);
            lines.emplace_back(text);
        });
        UserLevelDataHelper::BindDataService(&levels);
        // The helper's cache is static: without the reset a test could read levels cached by the
        // one before it instead of those in `levels`.
        UserLevelDataHelper::ResetCache();
        HelperLocator::SessionDataHelper().ShouldTryFacebookMockLogin = false;
        DataService::StartNewRun();
        Constants::Version = "123";
    }
    void TearDown() override {
        // The sink holds `this`, so it has to go before the fixture is destroyed.
        LogConsole::SetSink(nullptr);
        LogManager::Shutdown();
        LogManager::SetLogToConsole(false);
        // `levels` dies with the fixture; unbinding it keeps the static helper from holding a
        // dangling pointer.
        UserLevelDataHelper::BindDataService(nullptr);
        UserLevelDataHelper::ResetCache();
        StoredPrefs::Close();
        DataService::StartNewRun();
    }
    // Matches a part of a line, so anything the logger puts around the message does not matter. It
    // takes the mutex itself; a caller must not already hold it.
    bool Logged(const std::string& text) {
        std::lock_guard lock(mutex);
        for (const auto& l : lines) {
            if (l.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    testing_support::FrameStepper frames;  // the main save file's loop runs on it
    testing_support::TempDir dir;
    MemoryStore store;
    MemoryStore levels;
    std::mutex mutex;
    std::vector<std::string> lines;
};

// With no stored version the start counts as a new install: old data such as the coins goes, the
// version and a false DevMode are written, and it all takes one save.
TEST_F(VersionUpdaterTest, FirstStartStoresTheVersionAndProductionMode) {
    store.values[DataStoreKey::CoinsData] = engine::nrbf::Value(5);
    EXPECT_TRUE(VersionUpdater::CheckVersion(store));
    EXPECT_TRUE(Logged("Updating from:new install to:123"));
    EXPECT_EQ(store.Text(DataStoreKey::Version), "123");
    // AsBoolean gives a pointer, null when the value is no boolean. The ASSERT ends the test
    // before the next line could dereference null.
    ASSERT_NE(store.GetValue(DataStoreKey::DevMode).AsBoolean(), nullptr);
    EXPECT_FALSE(*store.GetValue(DataStoreKey::DevMode).AsBoolean());
    EXPECT_TRUE(store.GetValue(DataStoreKey::CoinsData).IsNull());
    EXPECT_EQ(store.saves, 1);
    EXPECT_FALSE(HelperLocator::SessionDataHelper().ShouldTryFacebookMockLogin);
}

// The stored DevMode is true, which the wipe test below treats as a conflict, yet nothing happens
// here: with equal versions the mode is not acted on.
TEST_F(VersionUpdaterTest, SameVersionChangesNothing) {
    store.values[DataStoreKey::Version] = engine::nrbf::Value("123");
    store.values[DataStoreKey::DevMode] = engine::nrbf::Value(true);
    store.values[DataStoreKey::CoinsData] = engine::nrbf::Value(5);
    EXPECT_TRUE(VersionUpdater::CheckVersion(store));
    EXPECT_FALSE(Logged("Updating from"));
    EXPECT_FALSE(store.GetValue(DataStoreKey::CoinsData).IsNull());
    EXPECT_EQ(store.saves, 0);
}

struct MockLoginCase {
    const char* from;
    const char* to;
    bool mockLogin;
};

class MockLoginTest : public VersionUpdaterTest, public ::testing::WithParamInterface<MockLoginCase> {};

// The cases fit a mark at 3790: the flag is set when the stored version is below it and the new
// one is at or above it. So 3789 to 3790 and 100 to 4000 cross, 3790 to 3791 already starts on it,
// and the downgrade 3795 to 3789 asks for nothing but is still stored.
TEST_P(MockLoginTest, OnlyCrossingTheMarkAsksForTheMockLogin) {
    const auto c = GetParam();
    store.values[DataStoreKey::Version] = engine::nrbf::Value(c.from);
    store.values[DataStoreKey::DevMode] = engine::nrbf::Value(false);
    Constants::Version = c.to;
    EXPECT_TRUE(VersionUpdater::CheckVersion(store));
    EXPECT_EQ(HelperLocator::SessionDataHelper().ShouldTryFacebookMockLogin, c.mockLogin);
    EXPECT_EQ(store.Text(DataStoreKey::Version), c.to);
}

INSTANTIATE_TEST_SUITE_P(Versions, MockLoginTest,
                         ::testing::Values(MockLoginCase{"3789", "3790", true},
                                           MockLoginCase{"3790", "3791", false},
                                           MockLoginCase{"100", "4000", true},
                                           MockLoginCase{"3795", "3789", false}));

// "1.2-beta" cannot be read as a number, so the move to 3790 does not raise the mock login flag.
// The failure is reported once, and the check still succeeds and stores the new version.
TEST_F(VersionUpdaterTest, AnUnreadableVersionSkipsTheJobsButStillUpdates) {
    testing_support::RecordingCrashReporter reporter;
    store.values[DataStoreKey::Version] = engine::nrbf::Value("1.2-beta");
    Constants::Version = "3790";
    EXPECT_TRUE(VersionUpdater::CheckVersion(store));
    EXPECT_EQ(reporter.exceptions, std::vector<std::string>{"AppVersionUpdateJobs"});
    EXPECT_FALSE(HelperLocator::SessionDataHelper().ShouldTryFacebookMockLogin);
    EXPECT_EQ(store.Text(DataStoreKey::Version), "3790");
}

TEST_F(VersionUpdaterTest, AnUpdatePrunesTryCountsAboveTheHighestLevel) {
    UserLevelDataHelper::UnlockLevel(40, false);
    // Drops the cached progress so that the 40 checked next comes back out of `levels`, which
    // shows that the unlock was really stored.
    UserLevelDataHelper::ResetCache();
    ASSERT_EQ(UserLevelDataHelper::GetMaxReachedCoreLevel(), 40);
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    auto counts = persister.GetUserLevelTryCountData();
    counts->IncrementTryCountForLevel(40);
    counts->IncrementTryCountForLevel(41);
    counts->IncrementTryCountForLevel(2750);
    persister.SetUserLevelTryCountData(counts, false);

    store.values[DataStoreKey::Version] = engine::nrbf::Value("120");
    EXPECT_TRUE(VersionUpdater::CheckVersion(store));
    // Fetched again after the check, because `counts` was obtained earlier and may still hold the
    // old numbers. Level 40 is the highest reached and keeps its one try; 41 and 2750 lie above it
    // and read 0.
    auto after = persister.GetUserLevelTryCountData();
    EXPECT_EQ(after->GetTryCountForLevel(40), 1);
    EXPECT_EQ(after->GetTryCountForLevel(41), 0);
    EXPECT_EQ(after->GetTryCountForLevel(2750), 0);
    EXPECT_TRUE(Logged("Reset core level try counts above current level!"));
}

// Here the version changes from 122 to 123 and the stored mode is developer, so the check returns
// false, blocks further saves and clears the preferences and the data folder, apart from the log
// file.
TEST_F(VersionUpdaterTest, DeveloperDataUnderAProductionBuildIsWiped) {
    store.values[DataStoreKey::Version] = engine::nrbf::Value("122");
    store.values[DataStoreKey::DevMode] = engine::nrbf::Value(true);
    StoredPrefs::SetInt("max_level", 9);
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // check runs.
    std::ofstream(dir / DataService::ClearFileName) << "x";
    std::ofstream(dir / "VellTools.log") << "kept";
    // Held across the wipe, as by a running game, so that the test can tell whether clearing the
    // folder breaks the lock.
    engine::DataFolderLock running;
    ASSERT_TRUE(running.Acquire(dir.path()));
    EXPECT_FALSE(VersionUpdater::CheckVersion(store));
    EXPECT_TRUE(Logged("Trying to install prod on dev"));
    EXPECT_TRUE(DataService::PreventSave());
    EXPECT_FALSE(std::filesystem::exists(dir / DataService::ClearFileName));
    EXPECT_TRUE(std::filesystem::exists(dir / "VellTools.log"));
    // The running game keeps the folder: a second start is still refused.
    EXPECT_FALSE(engine::DataFolderLock().Acquire(dir.path()));
    EXPECT_FALSE(StoredPrefs::HasKey("max_level"));
}

TEST(VersionHelperTest, ServerVersionComparison) {
    testing_support::RecordingCrashReporter reporter;
    struct Case {
        const char* current;
        const char* server;
        bool newer;
    };
    // Parts compare as numbers: 1.10 is above 1.9 because 10 is above 9, though as text it would
    // sort lower. A further part counts as newer even when it is zero, as in 1.2 against 1.2.0. An
    // empty side on its own gives false.
    for (const Case c :
         {Case{"1.2.3", "1.2.4", true}, Case{"1.2.3", "1.2.3", false}, Case{"1.10", "1.9", false},
          Case{"3", "4", true}, Case{"1.2", "1.2.0", true}, Case{"", "2.0", false}, Case{"1.0", "", false},
          Case{"1.x", "2.0", false}, Case{"1.2.3.4.5", "9.0", false}}) {
        EXPECT_EQ(VersionHelper::IsServerVersionNewer(c.current, c.server), c.newer)
            << c.current << " vs " << c.server;
    }
    // Six of the nine cases give false but only two reports are expected, so a false answer does
    // not by itself mean that a version failed to parse.
    EXPECT_EQ(reporter.exceptions,
              (std::vector<std::string>{"IsServerVersionNewer", "IsServerVersionNewer"}));
    // Both arguments matter: changing either the 0 to 1 or the 2750 to 200 turns the answer to
    // false.
    EXPECT_TRUE(VersionHelper::ShouldAskForVersion(0, 2750));
    EXPECT_FALSE(VersionHelper::ShouldAskForVersion(1, 2750));
    EXPECT_FALSE(VersionHelper::ShouldAskForVersion(0, 200));
}

TEST(VersionHelperTest, UpdateRulesReadTheServersAndroidFacts) {
    testing_support::RecordingCrashReporter reporter;
    Constants::Version = "123";
    VersionHelper::LatestAndroidVersion = "124";
    VersionHelper::LatestAndroidLevel = "2800";
    EXPECT_TRUE(VersionHelper::ShouldUpdate());
    // A level that is not a number turns the answer from true to false and is reported, rather
    // than letting the exception out.
    VersionHelper::LatestAndroidLevel = "lots";
    EXPECT_FALSE(VersionHelper::ShouldUpdate());
    EXPECT_EQ(reporter.exceptions, std::vector<std::string>{"ShouldUpdate"});
    VersionHelper::LatestAndroidSuggestedMinLevel = "130";
    EXPECT_TRUE(VersionHelper::IsUpdateSuggestedForAllUsers());
    // Both minimums are held against the running 123: a suggested 130 is above it, a forced 120 is
    // not, and a forced 125 is.
    VersionHelper::LatestAndroidForcedMinLevel = "120";
    EXPECT_FALSE(VersionHelper::ShouldForceUpdate());
    VersionHelper::LatestAndroidForcedMinLevel = "125";
    EXPECT_TRUE(VersionHelper::ShouldForceUpdate());
    // These strings are static, so they are emptied to keep this test's values out of later tests.
    VersionHelper::LatestAndroidVersion.clear();
    VersionHelper::LatestAndroidLevel.clear();
    VersionHelper::LatestAndroidSuggestedMinLevel.clear();
    VersionHelper::LatestAndroidForcedMinLevel.clear();
}

}  // namespace
