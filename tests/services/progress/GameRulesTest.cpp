#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/framework/datastore/Services.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/progress/GameRules.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/DailyRollover.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LevelProgress.h"
#include "tests/support/SaveFileServices.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// Each level rule at the level index just below, on and just above the index where it starts.
struct Boundary {
    const char* rule;
    int firstIndex;  // the first level index at which the rule holds
    bool (*holds)(int levelIndex);
};

template <int UnlockLevel>
bool Unlocked(int levelIndex) {
    return GameRules::IsUnlocked(UnlockLevel, levelIndex);
}

TEST(GameRulesTest, EachLevelRuleStartsAtItsIndex) {
    const std::vector<Boundary> table = {
        {"daily tasks count", 39, GameRules::CountsDailyTask},
        {"win streak counts", 36, GameRules::CountsSucceedIndex},
        {"sign-in", 19, Unlocked<GameConstants::UnlockDailyCheckInLevel>},
        {"prize wheel", 27, Unlocked<GameConstants::UnlockFortuneWheelLevel>},
        {"weekly VIP", 31, Unlocked<GameConstants::UnlockVipLevel>},
        {"gold pass", 36, Unlocked<GameConstants::UnlockGoldPassLevel>},
        {"daily tasks open", 39, Unlocked<GameConstants::UnlockDailyMissionLevel>},
        {"win streak opens", 49, Unlocked<GameConstants::UnlockWinStreakLevel>},
    };
    for (const Boundary& b : table) {
        SCOPED_TRACE(b.rule);
        EXPECT_FALSE(b.holds(b.firstIndex - 1));
        EXPECT_TRUE(b.holds(b.firstIndex));
        EXPECT_TRUE(b.holds(b.firstIndex + 1));
    }
}

// The win window's next button and the home screen's introductions wait for the same features: each one
// is due from its unlock index until its flag is set, whatever the other flags say.
TEST(GameRulesTest, AFeatureIntroductionIsDueFromItsUnlockIndexUntilItsFlagIsSet) {
    struct Feature {
        const char* name;
        int unlockIndex;
        bool SaveData::*flag;
    };
    const std::vector<Feature> features = {
        {"sign-in", 19, &SaveData::UnlockDailyCheckInLevel},
        {"prize wheel", 27, &SaveData::UnlockFortuneWheelLevel},
        {"weekly VIP", 31, &SaveData::UnlockVipLevel},
        {"gold pass", 36, &SaveData::UnlockGoldPassLevel},
        {"daily tasks", 39, &SaveData::UnlockDailyMissionLevel},
        {"win streak", 49, &SaveData::UnlockWinStreakLevel},
    };
    SaveData allIntroduced;
    for (const Feature& f : features) {
        allIntroduced.*f.flag = true;
    }
    for (const Feature& f : features) {
        SCOPED_TRACE(f.name);
        SaveData sd = allIntroduced;
        sd.*f.flag = false;
        EXPECT_FALSE(GameRules::FeatureIntroductionDue(sd, f.unlockIndex - 1));
        EXPECT_TRUE(GameRules::FeatureIntroductionDue(sd, f.unlockIndex));
        EXPECT_TRUE(GameRules::FeatureIntroductionDue(sd, f.unlockIndex + 1));
        EXPECT_FALSE(GameRules::FeatureIntroductionDue(allIntroduced, f.unlockIndex + 1));
    }
    // Won level 18: nothing is due yet, even with no flag set.
    EXPECT_FALSE(GameRules::FeatureIntroductionDue(SaveData{}, 18));
}

TEST(GameRulesTest, APassLevelPerFiveLevelsTruncatedTowardZero) {
    EXPECT_EQ(GameRules::PassLevel(36, 36), 0);
    EXPECT_EQ(GameRules::PassLevel(40, 36), 0);
    EXPECT_EQ(GameRules::PassLevel(41, 36), 1);
    EXPECT_EQ(GameRules::PassLevel(32, 36), 0);
    EXPECT_EQ(GameRules::PassLevel(30, 36), -1);
}

// The daily tasks over a real save file: counted only past the task level index, a claimed task stays
// claimed while its lifetime count goes on, and the count is in the file a fresh run reads.
class CountDailyTaskTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::StartSaveFileServices(dir_.path()); }
    void TearDown() override { testing_support::StopSaveFileServices(); }

    static IDataPersister& Persister() { return HelperLocator::GetIDataPersister(); }
    // Levels 1 to index passed, so the current level index is `index`.
    static void SetLevelIndex(int index) {
        testing_support::SetCurrentLevelIndex(index);
        ASSERT_EQ(UserLevelDataHelper::GetCurrentLevelIndex(), index);
    }
    void Restart() {
        Persister().ForceSave();
        Services::GetDataService().ForceSave();
        testing_support::StopSaveFileServices();
        testing_support::StartSaveFileServices(dir_.path());
    }

    testing_support::TempDir dir_;
    testing_support::FrameStepper frames_;
};

TEST_F(CountDailyTaskTest, CountsOnlyPastTheTaskLevelIndexAndKeepsAClaimedTask) {
    struct Case {
        int levelIndex;
        bool counted;
    };
    for (const Case c : {Case{37, false}, Case{38, false}, Case{39, true}, Case{40, true}}) {
        SCOPED_TRACE(c.levelIndex);
        SetLevelIndex(c.levelIndex);
        const auto before = Persister().GetSaveData();
        const int daily = before->TaskBrick;
        const int history = before->TaskHistoryBrick;
        EXPECT_EQ(DailyRollover::CountDailyTask(TaskType::brick), c.counted);
        const auto after = Persister().GetSaveData();
        EXPECT_EQ(after->TaskBrick, daily + (c.counted ? 1 : 0));
        EXPECT_EQ(after->TaskHistoryBrick, history + (c.counted ? 1 : 0));
    }

    // Today's booster task was claimed: only its lifetime count moves.
    auto sd = Persister().GetSaveData();
    sd->TaskBooster = -1;
    EXPECT_TRUE(DailyRollover::CountDailyTask(*sd, TaskType::booster));
    EXPECT_EQ(sd->TaskBooster, -1);
    EXPECT_EQ(sd->TaskHistoryBooster, 1);
    Persister().SetSaveData(sd, true);

    Restart();
    const auto read = Persister().GetSaveData();
    EXPECT_EQ(read->TaskBrick, 2);
    EXPECT_EQ(read->TaskHistoryBrick, 2);
    EXPECT_EQ(read->TaskBooster, -1);
    EXPECT_EQ(read->TaskHistoryBooster, 1);
}

}  // namespace
}  // namespace game
