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
#include "game/level/bricks/CBlock.h"
#include "game/level/bricks/FixedChangeBlock.h"
#include "game/level/bricks/LockBlock.h"
#include "game/level/bricks/TxTBlock.h"
#include "tests/support/level/BoardDriver.h"

namespace testing_support {

namespace {

constexpr float kFanFrom = 6.f;
constexpr float kFanTo = 174.f;
constexpr float kStep = 1.25f;
constexpr int kBounces = 12;
constexpr float kLength = 40.f;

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

float AimingBot::ChooseAngle() {
    float best = 90.f;
    float bestScore = -1.f;
    // The fan swaps sides every three turns, and again after a volley that broke nothing, so equal
    // scores do not always pick one wall and a brick open every second turn is tried from both.
    const bool fromLeft = ((Turn() / 3) % 2 == 0) != flip_;
    for (float a = kFanFrom; a <= kFanTo + 1e-3f; a += kStep) {
        const float angle = fromLeft ? a : kFanTo + kFanFrom - a;
        const float s = Score(angle);
        if (s > bestScore + 1e-4f) {
            bestScore = s;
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
