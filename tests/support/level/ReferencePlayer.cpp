/*
 * Plays a loaded level as a loop of turns: ask the subclass for an angle, fire, watch the volley
 * in short steps, then report to the subclass whether it took life off the must-clear bricks. The
 * board driver holds the game state, and the counters gathered along the way go into one Result.
 * Score and stars are read once, after the loop.
 */
#include "tests/support/level/ReferencePlayer.h"

#include <algorithm>
#include <climits>

#include "game/level/board/BoardManager.h"
#include "game/level/boosters/StopBallHandler.h"
#include "game/level/bricks/CBlock.h"
#include "game/level/ui/ScoreHandler.h"
#include "game/services/data/TileType.h"
#include "tests/support/level/BoardDriver.h"

namespace testing_support {

namespace {

// A volley still in flight this long is stuck: the player gives up on it.
constexpr double kGiveUpSeconds = 120.0;
constexpr double kWatchStep = 0.5;

// Bricks of these four types are left out of the rows-to-spare measure.
bool Descends(game::TileType t) {
    return t != game::TileType::FIXED && t != game::TileType::FCO && t != game::TileType::FCC &&
           t != game::TileType::CHAIN;
}

}  // namespace

int ReferencePlayer::MustClearLife() const {
    int total = 0;
    for (const auto& block : sim_.board().Blocks()) {
        if (block && !block->IsRemove() && game::IsMustClearTileType(static_cast<int>(block->TT()))) {
            total += block->Life();
        }
    }
    return total;
}

// Tests the highest line first, so the lines must rise: 250 against 100, 200 and 300 gives 2.
int ReferencePlayer::StarsFor(int score, int star1, int star2, int star3) {
    return score >= star3 ? 3 : score >= star2 ? 2 : score >= star1 ? 1 : 0;
}

int ReferencePlayer::RowsToSpareNow() const {
    int lowest = INT_MAX;
    for (const auto& block : sim_.board().Blocks()) {
        if (block && !block->IsRemove() && game::IsMustClearTileType(static_cast<int>(block->TT())) &&
            Descends(block->TT())) {
            lowest = std::min(lowest, block->Height());
        }
    }
    // INT_MAX means no such brick is left, so the std::min in Play keeps the earlier figure.
    return lowest == INT_MAX ? INT_MAX : lowest - game::CBlock::GAMEOVER_HEIGHT;
}

ReferencePlayer::Result ReferencePlayer::Play(int maxTurns) {
    Result result;
    result.rowsToSpare = RowsToSpareNow();
    for (turn_ = 0; turn_ < maxTurns; ++turn_) {
        if (sim_.Won() || sim_.Lost()) {
            break;
        }
        if (!sim_.Fire(std::clamp(ChooseAngle(), kMinAngle, kMaxAngle))) {
            result.stuck = true;
            break;
        }
        ++result.turns;
        const int lifeBefore = MustClearLife();
        // Like a player, recall the balls once the recall button lights (no hit for a while).
        bool ended = false;
        // At most 240 steps of half a second; the short step lets the recall button be noticed
        // soon after it lights.
        for (double t = 0.0; t < kGiveUpSeconds && !ended; t += kWatchStep) {
            ended = sim_.RunUntilTurnEnds(kWatchStep).ended;
            const auto& timer = sim_.board().stopBallHandler;
            if (!ended && timer && timer->IsLit()) {
                sim_.board().StopAllBall();
                ++result.recalls;
                break;
            }
        }
        OnVolley(MustClearLife() != lifeBefore);
        // A recalled volley has not ended its turn yet, so it gets up to 10 more seconds before
        // counting as stuck.
        if (sim_.State() == game::STATE::STOPBALL && !sim_.RunUntilTurnEnds(10.0).ended) {
            result.stuck = true;
            break;
        }
        // Measured only when the next shot is possible, since rows may still be moving at other
        // times.
        if (sim_.State() == game::STATE::CAN_INPUT) {
            result.rowsToSpare = std::min(result.rowsToSpare, RowsToSpareNow());
        }
    }
    result.cleared = sim_.Won();
    if (sim_.Lost()) {
        result.rowsToSpare = 0;
    }
    if (const auto& score = sim_.board().scoreHandler) {
        result.score = score->CurrentScore();
        if (result.cleared) {
            result.stars =
                StarsFor(result.score, score->Star1Score(), score->Star2Score(), score->Star3Score());
        }
    }
    return result;
}

}  // namespace testing_support
