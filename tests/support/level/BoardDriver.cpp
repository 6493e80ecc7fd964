/*
 * Follows a board through its turns on behalf of the drivers that implement stepping and firing.
 * Watch must come before a turn is run, since the loop reads the board it stores; results then
 * arrive through the event while the loop polls the board's state.
 */
#include "tests/support/level/BoardDriver.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BoardLayers.h"
#include "game/level/board/BoardManager.h"

namespace testing_support {

void BoardDriver::Watch(game::BoardManager& board) {
    board_ = &board;
    resultConnection_ = board.OnGameResult.Connect([this](bool won, int) {
        won_ = won;
        ++results_;
    });
}

void BoardDriver::ForgetResult() {
    won_.reset();
    results_ = 0;
}

game::STATE BoardDriver::State() const {
    return board_ ? board_->State() : game::STATE::NONE;
}

BoardDriver::Turn BoardDriver::RunUntilTurnEnds(double maxSeconds, bool checkInsideBricks) {
    Turn turn;
    // The time limit becomes whole frames: 120 seconds at 0.02 a step is 6000. Running out leaves
    // ended false.
    const int maxFrames = static_cast<int>(maxSeconds / FrameSeconds());
    const float wall = 2.75f + 0.01f;
    for (; turn.frames < maxFrames; ++turn.frames) {
        Step();
        for (const auto& ball : board().BallList()) {
            if (!ball) {
                continue;
            }
            const auto p = ball->transform()->position();
            if (std::fabs(p.x) > wall || p.y < -3.7f || p.y > 3.9f) {
                turn.leftBoard = true;
            }
            if (checkInsideBricks && ball->IsMove() &&
                engine::Physics2D::Get().OverlapCircle({p.x, p.y}, 0.001f,
                                                       game::BoardLayers::Mask(game::BoardLayers::block))) {
                turn.insideBrick = true;
            }
        }
        const game::STATE s = State();
        // Taking input is not enough while balls are still being launched, so both are checked.
        if ((s == game::STATE::CAN_INPUT && !board().IsLaunching()) || s == game::STATE::GAMECLEAR ||
            s == game::STATE::GAMEOVER) {
            turn.ended = true;
            // The break skips the loop's own increment, so the ending frame is counted here.
            ++turn.frames;
            break;
        }
    }
    // Let the turn-end routine finish its last frame.
    Step(2);
    return turn;
}

}  // namespace testing_support
