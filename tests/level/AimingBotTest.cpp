#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/level/board/BoardManager.h"
#include "game/level/ui/ScoreHandler.h"
#include "tests/support/level/AimingBot.h"
#include "tests/support/level/BoardSimulator.h"

namespace game {
namespace {

int Fired(testing_support::BoardSimulator& sim, float degrees) {
    const int before = sim.board().scoreHandler->CurrentScore();
    EXPECT_TRUE(sim.Fire(degrees));
    EXPECT_TRUE(sim.RunUntilTurnEnds().ended);
    return sim.board().scoreHandler->CurrentScore() - before;
}

// The bot that plays for points tries volleys on the board and takes them back with the game's undo:
// a tried volley leaves the board as it found it, items taken in earlier turns included, and scores
// what the same volley fired straight away scores.
TEST(AimingBotTest, ATriedVolleyLeavesTheBoardAsItWasAndScoresWhatTheVolleyWould) {
    const std::vector<float> played = {70.f, 115.f, 40.f};
    for (std::size_t turn = 0; turn < played.size(); ++turn) {
        // One engine at a time: the volley fired straight away first.
        int firedScore = 0;
        {
            testing_support::BoardSimulator fired(false, 5);
            ASSERT_TRUE(fired.Load(21));
            for (std::size_t k = 0; k <= turn; ++k) {
                firedScore = Fired(fired, played[k]);
            }
        }
        testing_support::BoardSimulator tried(false, 5);
        ASSERT_TRUE(tried.Load(21));
        for (std::size_t k = 0; k < turn; ++k) {
            Fired(tried, played[k]);
        }
        testing_support::AimingBot bot(tried, true);
        const std::uint64_t before = tried.BoardHash();
        const int score = tried.board().scoreHandler->CurrentScore();
        const auto trial = bot.TryVolley(played[turn]);
        EXPECT_EQ(tried.BoardHash(), before) << "turn " << turn;
        EXPECT_EQ(tried.board().scoreHandler->CurrentScore(), score) << "turn " << turn;
        EXPECT_EQ(tried.State(), STATE::CAN_INPUT);
        EXPECT_GT(trial.lifeTaken, 0);
        EXPECT_EQ(trial.score, firedScore) << "turn " << turn;
    }
}

}  // namespace
}  // namespace game
