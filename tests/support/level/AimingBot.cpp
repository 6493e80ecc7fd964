#include "tests/support/level/AimingBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BoardLayers.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/level/boosters/StopBallHandler.h"
#include "game/level/bricks/CBlock.h"
#include "game/level/bricks/FixedChangeBlock.h"
#include "game/level/bricks/LockBlock.h"
#include "game/level/bricks/TxTBlock.h"
#include "game/level/ui/ScoreHandler.h"
#include "game/services/data/TileType.h"
#include "tests/support/level/BoardDriver.h"

namespace testing_support {

namespace {

constexpr float kFanFrom = 6.f;
constexpr float kFanTo = 174.f;
constexpr float kStep = 1.25f;
constexpr int kBounces = 12;
constexpr float kLength = 40.f;
// Tried volleys: the best traced angles and a plain fan, at least kTrialSpread apart;
// the rows near the game-over row whose bricks count extra when broken; how long one may fly.
constexpr float kTrialSpread = 4.f;
constexpr int kLowRows = 3;
constexpr int kTracedTrials = 6;
constexpr long long kLowBrickValue = 100;
constexpr double kTrialSeconds = 120.0;

// Whether a ball touching this collider of the brick takes life or a chain off it: not a locked lock,
// a closed metal brick, the unbreakable wall, or a four-cell brick off its active quarter.
bool Damages(const game::CBlock& brick, const engine::Collider2D* collider) {
    if (const auto* four = dynamic_cast<const game::TxTBlock*>(&brick)) {
        const auto& quarters = four->collider2Ds;
        const auto active = static_cast<std::size_t>(four->CurIndex());
        return active < quarters.size() && quarters[active].get() == collider;
    }
    if (const auto* lock = dynamic_cast<const game::LockBlock*>(&brick)) {
        return !lock->IsLock();
    }
    if (const auto* metal = dynamic_cast<const game::FixedChangeBlock*>(&brick)) {
        return metal->IsOpen();
    }
    return brick.TT() != game::TileType::INFINITYFIXED;
}

}  // namespace

float AimingBot::Score(float degrees) {
    auto& board = sim_.board();
    const float rad = degrees * std::numbers::pi_v<float> / 180.f;
    const engine::Vector3 e = board.EndPoint();
    const int mask =
        game::BoardLayers::Mask(game::BoardLayers::BG) | game::BoardLayers::Mask(game::BoardLayers::block);
    const auto hits = engine::Physics2D::Get().CircleCastReflect(
        {e.x, e.y}, 0.07f, {std::cos(rad), std::sin(rad)}, kLength, kBounces, mask);
    float score = 0.f;
    std::set<const game::CBlock*> seen;
    for (const auto& hit : hits) {
        if (!hit.collider) {
            continue;
        }
        engine::GameObject* object = hit.collider->gameObject();
        if (object->name() == "down") {
            break;
        }
        auto* brick = object->GetComponent<game::CBlock>();
        if (!brick || brick->IsRemove() || !Damages(*brick, hit.collider)) {
            continue;
        }
        // Every touch counts; a first touch of a low brick counts most.
        score += 1.f;
        if (seen.insert(brick).second) {
            const int aboveLine = brick->Height() - game::CBlock::GAMEOVER_HEIGHT;
            score += 2.f + 3.f * static_cast<float>(std::max(0, 6 - aboveLine));
        }
    }
    return score;
}

float AimingBot::TracedAngle() {
    const auto angles = Candidates(1);
    return angles.empty() ? 90.f : angles.front();
}

std::vector<float> AimingBot::Candidates(int count) {
    std::vector<std::pair<float, float>> scored;  // (score, angle)
    // The fan swaps sides every three turns, and again after a volley that broke nothing, so equal
    // scores do not always pick one wall and a brick open every second turn is tried from both.
    const bool fromLeft = ((Turn() / 3) % 2 == 0) != flip_;
    for (float a = kFanFrom; a <= kFanTo + 1e-3f; a += kStep) {
        const float angle = fromLeft ? a : kFanTo + kFanFrom - a;
        scored.emplace_back(Score(angle), angle);
    }
    // Best first; among equal scores (sums of whole numbers) the one met first in the fan.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& x, const auto& y) { return x.first > y.first; });
    std::vector<float> picked;
    for (const auto& [score, angle] : scored) {
        if (static_cast<int>(picked.size()) >= count) {
            break;
        }
        const bool near = std::any_of(picked.begin(), picked.end(),
                                      [&](float p) { return std::fabs(p - angle) < kTrialSpread; });
        if (!near) {
            picked.push_back(angle);
        }
    }
    return picked;
}

AimingBot::Trial AimingBot::TryVolley(float degrees) {
    auto& board = sim_.board();
    const auto& score = board.scoreHandler;
    const int scoreBefore = score ? score->CurrentScore() : 0;
    const int lifeBefore = MustClearLife();
    std::set<const game::CBlock*> low;
    for (const auto& block : board.Blocks()) {
        if (block && !block->IsRemove() && game::IsMustClearTileType(static_cast<int>(block->TT())) &&
            block->Height() - game::CBlock::GAMEOVER_HEIGHT <= kLowRows) {
            low.insert(block.get());
        }
    }
    if (!sim_.Fire(degrees)) {
        throw std::logic_error("the board took no volley to try");
    }
    const int maxFrames = static_cast<int>(kTrialSeconds / sim_.FrameSeconds());
    for (int frame = 0; frame < maxFrames; ++frame) {
        sim_.Step();
        if (board.State() != game::STATE::MOVE_BALL) {
            throw std::logic_error("a tried volley ended its turn before it could be taken back");
        }
        const auto& timer = board.stopBallHandler;
        const bool onBoard = std::any_of(board.BallList().begin(), board.BallList().end(),
                                         [](const auto& ball) { return ball && ball->IsMove(); });
        if ((!board.IsLaunching() && !onBoard) || (timer && timer->IsLit())) {
            break;
        }
    }
    Trial trial;
    trial.score = (score ? score->CurrentScore() : 0) - scoreBefore;
    trial.lifeTaken = lifeBefore - MustClearLife();
    for (const auto* block : low) {
        trial.lowBroken += block->IsRemove() ? 1 : 0;
    }
    // The game's undo, paid for by a purse that never runs out.
    auto& player = game::BoardPlayerData::Current();
    const auto coins = std::exchange(player.coins, [] { return std::numeric_limits<int>::max(); });
    const auto spend = std::exchange(player.spendCoins, [](int) {});
    board.OnClickUndo();
    player.coins = coins;
    player.spendCoins = spend;
    if (board.State() != game::STATE::UNDO || !sim_.RunUntilTurnEnds(10.0).ended ||
        board.State() != game::STATE::CAN_INPUT) {
        throw std::logic_error("a tried volley could not be taken back");
    }
    return trial;
}

float AimingBot::ChooseAngle() {
    const auto angles = Candidates(tryVolleys_ ? kTracedTrials : 1);
    if (angles.empty()) {
        return 90.f;
    }
    if (!tryVolleys_) {
        return angles.front();
    }
    std::vector<float> tried = angles;
    // And a plain fan across the board, for combos the first ball's path does not show.
    for (float a = kFanFrom + fanShift_; a < kFanTo; a += kTrialFanStep) {
        if (std::none_of(tried.begin(), tried.end(),
                         [&](float p) { return std::fabs(p - a) < kTrialSpread; })) {
            tried.push_back(a);
        }
    }
    float best = angles.front();
    long long bestValue = -1;
    for (float angle : tried) {
        const Trial t = TryVolley(angle);
        const long long value = t.score + t.lifeTaken + kLowBrickValue * t.lowBroken;
        if (value > bestValue) {
            bestValue = value;
            best = angle;
        }
    }
    return best;
}

void AimingBot::OnVolley(bool brokeSomething) {
    if (!brokeSomething) {
        flip_ = !flip_;
    }
}

}  // namespace testing_support
