#include "tests/support/level/AimingBot.h"

#include <cmath>
#include <numbers>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "game/level/board/BoardLayers.h"
#include "game/level/board/BoardManager.h"
#include "game/level/boosters/StopBallHandler.h"
#include "game/level/bricks/CBlock.h"
#include "game/level/bricks/FixedChangeBlock.h"
#include "game/level/bricks/LockBlock.h"
#include "game/level/bricks/TxTBlock.h"
#include "tests/support/level/BoardSimulator.h"

namespace testing_support {

namespace {

constexpr float kMinAngle = 6.f;
constexpr float kMaxAngle = 174.f;
constexpr float kStep = 1.25f;
constexpr int kBounces = 12;
constexpr float kLength = 40.f;
// A volley still in flight this long is stuck: the bot gives up on it.
constexpr double kGiveUpSeconds = 120.0;
constexpr double kWatchStep = 0.5;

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

int AimingBot::MustClearLife() const {
    int total = 0;
    for (const auto& block : sim_.board().Blocks()) {
        if (block && !block->IsRemove() && game::IsMustClearTileType(static_cast<int>(block->TT()))) {
            total += block->Life();
        }
    }
    return total;
}

float AimingBot::ChooseAngle() {
    float best = 90.f;
    float bestScore = -1.f;
    // The fan swaps sides every three turns, and again after a volley that broke nothing, so equal
    // scores do not always pick one wall and a brick open every second turn is tried from both.
    const bool fromLeft = ((turn_ / 3) % 2 == 0) != flip_;
    for (float a = kMinAngle; a <= kMaxAngle + 1e-3f; a += kStep) {
        const float angle = fromLeft ? a : kMaxAngle + kMinAngle - a;
        const float s = Score(angle);
        if (s > bestScore + 1e-4f) {
            bestScore = s;
            best = angle;
        }
    }
    return best;
}

AimingBot::Result AimingBot::Play(int maxTurns) {
    Result result;
    for (turn_ = 0; turn_ < maxTurns; ++turn_) {
        if (sim_.Won() || sim_.Lost()) {
            break;
        }
        if (!sim_.Fire(ChooseAngle())) {
            result.stuck = true;
            break;
        }
        ++result.turns;
        const int lifeBefore = MustClearLife();
        // Like a player, recall the balls once the recall button lights (no hit for a while).
        bool ended = false;
        for (double t = 0.0; t < kGiveUpSeconds && !ended; t += kWatchStep) {
            ended = sim_.RunUntilTurnEnds(kWatchStep).ended;
            const auto& timer = sim_.board().stopBallHandler;
            if (!ended && timer && timer->IsLit()) {
                sim_.board().StopAllBall();
                ++result.recalls;
                break;
            }
        }
        if (MustClearLife() == lifeBefore) {
            flip_ = !flip_;
        }
        if (sim_.State() == game::STATE::STOPBALL && !sim_.RunUntilTurnEnds(10.0).ended) {
            result.stuck = true;
            break;
        }
    }
    result.cleared = sim_.Won();
    return result;
}

}  // namespace testing_support
