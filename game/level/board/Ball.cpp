/*
 * Drives one ball through launch, contacts, landing and the flight home, keeping its transform,
 * physics body, collider and sprite in step. Init leaves it hidden and at rest with the collider
 * off; Move switches it on, and Stop or StopInPlace ends the movement. MoveToEndPoint then pairs a
 * tween with a coroutine that reports the arrival. The isMove flag gates contact counting, the
 * correction in Update and the collider on Resume, while returnRoutine is non-zero as long as a
 * flight home is pending.
 */
#include "game/level/board/Ball.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Yield.h"
#include "engine/tween/Tweens.h"
#include "game/framework/utils/RandomGenerator.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/level/board/BoosterHandler.h"
#include "game/level/boosters/LaserBallHandler.h"
#include "game/level/ui/LevelManager.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

void Ball::Awake() {
    rigidbody = GetComponent<engine::Rigidbody2D>();
    collider2D = GetComponent<engine::Collider2D>();
}

void Ball::Init(float) {
    transform()->setLocalScale({1.f, 1.f, 1.f});
    if (collider2D) {
        collider2D->setEnabled(false);
    }
    if (rigidbody) {
        // A ball that was paused when it was last used still has its simulation off, so it is
        // switched on again here.
        rigidbody->setSimulated(true);
        rigidbody->setVelocity({0.f, 0.f});
    }
    nothingCollisionCount = 0;
    SetSprite();
    SetVisible(false);
    isMove = false;
    StopReturn();
}

engine::SpritePtr Ball::ArmedSprite() {
    LevelManager* level = LevelManager::Instance();
    GameImageResource* images = level ? level->CurrentGameImageResource.get() : nullptr;
    BoardManager* board = BoardManager::Instance();
    if (!images || !board) {
        return nullptr;
    }
    if (board->boosterHandler && board->boosterHandler->useBooster) {
        return images->BallPowerSprite;
    }
    if (board->Boosters().LaserOn()) {
        return images->BallLaserSprite;
    }
    return nullptr;
}

void Ball::SetSprite() {
    if (!spriteRenderer) {
        return;
    }
    LevelManager* level = LevelManager::Instance();
    GameImageResource* images = level ? level->CurrentGameImageResource.get() : nullptr;
    if (!images) {
        return;
    }
    // An armed booster's sprite wins over the player's selected ball; a null result from
    // ArmedSprite means the selected one is used.
    engine::SpritePtr armed = ArmedSprite();
    spriteRenderer->setSprite(armed ? armed
                                    : images->GetBallSprite(BoardPlayerData::Current().selectedBallName()));
}

void Ball::SetVisible(bool visible) {
    if (spriteRenderer) {
        spriteRenderer->setEnabled(visible);
    }
}

bool Ball::IsVisible() const {
    return spriteRenderer && spriteRenderer->enabled();
}

void Ball::ChangeOrderInLayer(int order) {
    if (spriteRenderer) {
        spriteRenderer->setSortingOrder(order);
    }
}

void Ball::Move(engine::Vector3 direction) {
    SetVisible(true);
    isMove = true;
    if (collider2D) {
        collider2D->setEnabled(true);
    }
    if (rigidbody) {
        // The direction is expected to have length 1: with the default speed of 7, {0.6, 0.8}
        // gives a velocity of {4.2, 5.6}.
        rigidbody->setVelocity({direction.x * speed, direction.y * speed});
    }
    nothingCollisionCount = 0;
}

void Ball::Pause() {
    if (collider2D) {
        collider2D->setEnabled(false);
    }
    if (rigidbody) {
        rigidbody->setSimulated(false);
    }
}

void Ball::Resume() {
    if (rigidbody) {
        rigidbody->setSimulated(true);
    }
    // A resting ball keeps its collider off, so a pause and resume must not turn it on.
    if (collider2D && isMove) {
        collider2D->setEnabled(true);
    }
}

void Ball::StopInPlace() {
    isMove = false;
    if (collider2D) {
        collider2D->setEnabled(false);
    }
    if (rigidbody) {
        rigidbody->setVelocity({0.f, 0.f});
    }
}

void Ball::Stop() {
    StopInPlace();
    engine::Vector3 p = transform()->localPosition();
    p.y = kRestY;
    transform()->setLocalPosition(p);
    // The rest height is set in local space first; reading the world position back then lets
    // PlaceAt move the body to the same spot.
    PlaceAt(transform()->position());
}

void Ball::PlaceAt(engine::Vector3 worldPosition) {
    transform()->setPosition(worldPosition);
    // The physics writes its pose back after the contacts of a step; keep the body where the ball is.
    if (rigidbody) {
        rigidbody->body()->SetPosition({worldPosition.x, worldPosition.y});
    }
}

void Ball::MoveToEndPoint(engine::Vector3 position, std::function<void()> callback) {
    StopReturn();
    engine::Tweens::Move(transform(), position, kReturnTime);
    returnStart = engine::Engine::Get().time().time();
    returnRoutine = StartCoroutine(CoReturn(std::move(callback)), "Ball.Return");
}

void Ball::RedirectReturn(engine::Vector3 position) {
    if (returnRoutine == 0) {
        return;
    }
    // The new tween gets the rest of the flight: redirected after 0.1 s, it has 0.2 s left.
    // Between 0.3 s and the callback at 0.31 s nothing is left, so the ball is put there directly.
    const double elapsed = engine::Engine::Get().time().time() - returnStart;
    engine::Tweens::Kill(transform());
    const float left = kReturnTime - static_cast<float>(elapsed);
    if (left <= 0.f) {
        transform()->setPosition(position);
        return;
    }
    engine::Tweens::Move(transform(), position, left);
}

engine::Routine Ball::CoReturn(std::function<void()> callback) {
    co_yield engine::WaitForSeconds{kReturnCallbackTime};
    // Cleared before the callback, so IsReturning is already false inside it and a new flight
    // started there keeps its own routine id.
    returnRoutine = 0;
    if (callback) {
        callback();
    }
}

void Ball::StopReturn() {
    if (returnRoutine != 0) {
        StopCoroutine(returnRoutine);
        returnRoutine = 0;
    }
    engine::Tweens::Kill(transform());
}

engine::Vector3 Ball::Velocity() const {
    if (!rigidbody) {
        return {};
    }
    const engine::Vector2 v = rigidbody->velocity();
    return {v.x, v.y, 0.f};
}

void Ball::OnCollisionEnter2D(const engine::Collision2D&) {
    if (isMove) {
        ++nothingCollisionCount;
    }
}

void Ball::OnTriggerEnter2D(engine::Collider2D*) {
    if (isMove) {
        ++nothingCollisionCount;
    }
}

void Ball::Update() {
    // The correction starts with the sixth contact after a launch; Init and Move set the count
    // back to zero.
    if (!isMove || nothingCollisionCount <= 5 || !rigidbody) {
        return;
    }
    engine::Vector2 v = rigidbody->velocity();
    float vx = v.x;
    float vy = v.y;
    if (std::fabs(vx) < 0.05f) {
        rigidbody->setVelocity({0.5f * speed, vy});
        vx = 0.5f;
        vy = vy / speed;
    }
    if (std::fabs(vy) < 0.05f) {
        rigidbody->setVelocity({vx, -0.5f * speed});
    }
}

void Ball::MoveToUp() {
    if (!rigidbody) {
        return;
    }
    BoardManager* board = BoardManager::Instance();
    if (!board) {
        return;
    }
    RandomGenerator& random = board->Random();
    // Two numbers are drawn per call whichever side the coin picks, so a seeded sequence advances
    // by the same amount.
    const int coin = random.Next(2);
    engine::Vector2 v = rigidbody->velocity();
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    v = len > 0.00001f ? engine::Vector2{v.x / len, v.y / len} : engine::Vector2{0.f, 0.f};
    const int r = coin == 1 ? random.Next(81) : 280 + random.Next(81);
    const int q = r / 180;
    const float c = static_cast<float>(std::cos(q * std::numbers::pi));
    // Taking the absolute value of the vertical part turns a falling ball upwards.
    engine::Vector2 u{v.x - c, std::fabs(v.y)};
    const float ul = std::sqrt(u.x * u.x + u.y * u.y);
    u = ul > 0.00001f ? engine::Vector2{u.x / ul, u.y / ul} : engine::Vector2{0.f, 0.f};
    rigidbody->setVelocity({u.x * speed, u.y * speed});
}

}  // namespace game
