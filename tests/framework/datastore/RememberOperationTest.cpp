/*
 * Checks that RememberOperation keeps its count for each key across launches in once.dat. Tests
 * call Init on a temporary folder, count with DoOnce or DoNTimes, then restart and compare the
 * counts read back. The registry is static, so it is reset before and after each test, or counts
 * and the folder would leak into the next one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/framework/datastore/RememberOperation.h"
#include "tests/framework/datastore/DataStoreTestSupport.h"

using namespace game;

namespace {

class RememberOperationTest : public ::testing::Test, protected testing_support::StoreFixture {
protected:
    void SetUp() override { RememberOperation::Reset(); }
    void TearDown() override { RememberOperation::Reset(); }
    // A new launch on the same folder.
    void Restart() {
        // Dropping the counts in memory first forces Init to take them from disk. There is no wait
        // here, so earlier counts must be on disk by the time Init reads.
        RememberOperation::Reset();
        RememberOperation::Init(dir.path().string());
    }
};

TEST_F(RememberOperationTest, CountsBeforeInitAreRefused) {
    int runs = 0;
    RememberOperation::DoOnce("a", [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    // Before Init the answer is -1, which callers can tell from the 0 of a key that was not yet
    // done.
    EXPECT_EQ(RememberOperation::DoneCount("a"), -1);
}

TEST_F(RememberOperationTest, DoOnceHoldsAcrossRestarts) {
    RememberOperation::Init(dir.path().string());
    int runs = 0;
    RememberOperation::DoOnce("welcome", [&] { ++runs; });
    RememberOperation::DoOnce("welcome", [&] { ++runs; });
    Restart();
    RememberOperation::DoOnce("welcome", [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(RememberOperation::DoneCount("never"), 0);
}

TEST_F(RememberOperationTest, DoNTimesStopsCountingAtN) {
    RememberOperation::Init(dir.path().string());
    for (int i = 0; i < 5; ++i) {
        // An empty action still counts. Five calls with a limit of 3 leave the count at 3, not 5.
        RememberOperation::DoNTimes("tip", nullptr, 3);
    }
    EXPECT_EQ(RememberOperation::DoneCount("tip"), 3);
    Restart();
    EXPECT_EQ(RememberOperation::DoneCount("tip"), 3);
}

TEST_F(RememberOperationTest, RemoveAllDataStartsEveryCountAgain) {
    RememberOperation::Init(dir.path().string());
    RememberOperation::DoOnce("a", nullptr);
    RememberOperation::RemoveAllData();
    Restart();
    EXPECT_EQ(RememberOperation::DoneCount("a"), 0);
    // The file stays after the wipe, but without the old counts.
    EXPECT_TRUE(Exists("once.dat"));
}

TEST_F(RememberOperationTest, ADamagedFileIsReportedKeptAsideAndCountsStartFromZero) {
    const std::vector<std::uint8_t> damaged{0, 1, 0, 0, 0, 0xff, 0xff};
    WriteRaw("once.dat", damaged);
    RememberOperation::Init(dir.path().string());
    EXPECT_EQ(RememberOperation::DoneCount("a"), 0);
    EXPECT_EQ(crashes.exceptions, (std::vector<std::string>{"Remember Operation Load"}));
    RememberOperation::DoOnce("a", nullptr);
    Restart();
    EXPECT_EQ(RememberOperation::DoneCount("a"), 1);
    // The unreadable file is not lost under the new counts.
    const auto aside = SetAside("once.dat", "corrupt");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadRaw(aside[0]), damaged);
}

TEST_F(RememberOperationTest, ADamagedFileThatCannotBeMovedIsNeverWrittenOver) {
    const std::vector<std::uint8_t> damaged{0, 1, 0, 0, 0, 0xff, 0xff};
    WriteRaw("once.dat", damaged);
    // Pinned only while it is read, so only the registry's own rule keeps a later write off it.
    if (!testing_support::SetImmutable(dir.path() / "once.dat", true)) {
        // The pin is what makes setting the file aside fail, so without it the test would prove
        // nothing and is skipped.
        GTEST_SKIP() << "this file system cannot pin a file in place";
    }
    RememberOperation::Init(dir.path().string());
    testing_support::SetImmutable(dir.path() / "once.dat", false);
    RememberOperation::DoOnce("a", nullptr);
    // A wrong write could still be on its way to the file, so the comparison waits for it.
    RememberOperation::WaitForPendingWrites();
    EXPECT_EQ(ReadRaw("once.dat"), damaged);
    EXPECT_TRUE(SetAside("once.dat", "corrupt").empty());
}

}  // namespace
