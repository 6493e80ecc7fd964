#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/level/board/BoardManager.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/ui/ScoreHandler.h"
#include "game/services/HelperLocator.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/level/TestLevels.h"

namespace game {
namespace {

// One row of nine bricks of one hit each: the hammer takes them all in one combo,
// 10 + 20 + 30 + 40 + 50 + 66 + 77 + 88 + 99 points.
constexpr int kRowScore = 480;

class StarsTest : public level_test::LevelFlowFixture {
protected:
    struct Result {
        int score = 0;
        int shown = 0;
        int reported = -1;
        int stored = -1;
        float fill = 0.f;
    };

    // Level 41 with the given lines, won by the hammer; what the bar shows, the board reports and the
    // progress keeps.
    Result WinWithHammer(int s1, int s2, int s3) {
        LevelData data = level_test::MakeLevel({{}, {}, {}, std::vector<int>(9, 1)}, 3);
        data.star1 = s1;
        data.star2 = s2;
        data.star3 = s3;
        UserLevelDataHelper::UnlockLevel(data.LevelNo(), false);
        HelperLocator::InventoryHelper().BoosterBought(InventoryItemType::Hammer, 1);
        level().OpenSelectedLevel(data, false, "Automatic");
        frames.Run(0.6);
        Result r;
        board().OnGameResult.Subscribe([&r](bool won, int stars) { r.reported = won ? stars : -2; });
        board().OnClickHammer();
        // The check runs 0.5 s after the hammer, long before the bar has caught up.
        frames.Run(0.55);
        ScoreHandler& score = *board().scoreHandler;
        r.score = score.CurrentScore();
        r.stored = UserLevelDataHelper::GetDataOfLevel(data.LevelNo()).StarsWon;
        frames.Run(2.0);
        for (const auto& star : score.stars) {
            r.shown += star && star->activeSelf() ? 1 : 0;
        }
        r.fill = score.Fill();
        return r;
    }
};

TEST_F(StarsTest, TheBarStopsFullAndTheResultCountsTheStarsTheScoreEarns) {
    struct Case {
        const char* name;
        int s1, s2, s3;
        int stars;
    };
    const Case cases[] = {
        {"below the first line", kRowScore + 1, 2000, 3000, 0},
        {"on the first line", kRowScore, 2000, 3000, 1},
        {"past the first line", 100, 2000, 3000, 1},
        {"on the second line", 100, kRowScore, 3000, 2},
        {"past the second line", 100, 400, 3000, 2},
        {"on the third line", 100, 200, kRowScore, 3},
        {"past the third line", 100, 200, 300, 3},
        // The second brick's score jumps from the first line to past the third.
        {"from the first line to past the third", 10, 25, 28, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = WinWithHammer(c.s1, c.s2, c.s3);
        ASSERT_EQ(r.score, kRowScore);
        EXPECT_EQ(r.reported, c.stars);
        EXPECT_EQ(r.stored, c.stars);
        EXPECT_EQ(r.shown, c.stars);
        EXPECT_LE(r.fill, 1.f);
        // The next case starts from a level never won.
        UserLevelDataHelper::SetDataOfLevel(41, UserLevelData(41, 0, 0, false, true, false), false);
        frames.Run(PlayPage::kMissingWindowDelay + 0.2);
    }
}

}  // namespace
}  // namespace game
