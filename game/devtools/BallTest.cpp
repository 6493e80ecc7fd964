/*
 * Drives a ball through launch, flight and return. Move switches the collider and gravity on and
 * sets the velocity, Update then corrects that velocity every frame, Stop parks the ball at its
 * rest height, and MoveToEndPoint glides it to a point and reports back. The isMove flag and the
 * collision counter link these steps: collisions count only between Move and Stop.
 */
#include "game/devtools/BallTest.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Yield.h"
#include "engine/tween/Tweens.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/level/board/Ball.h"
#include "game/level/ui/LevelManager.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

void BallTest::Awake() {
    myTransform = transform();
    rigidbody = GetComponent<engine::Rigidbody2D>();
    collider2D = GetComponent<engine::Collider2D>();
    // A renderer assigned beforehand is kept.
    if (!spriteRenderer) {
        spriteRenderer = GetComponent<engine::SpriteRenderer>();
    }
}

void BallTest::SetSprite() {
    LevelManager* level = LevelManager::Instance();
    GameImageResource* images = level ? level->CurrentGameImageResource.get() : nullptr;
    if (!spriteRenderer || !images) {
        return;
    }
    // An armed sprite takes precedence over the player's stored choice, which falls back to
    // "obj_ball".
    engine::SpritePtr armed = Ball::ArmedSprite();
    spriteRenderer->setSprite(
        armed ? armed : images->GetBallSprite(StoredPrefs::GetString(kSelectBallKey, "obj_ball")));
}

void BallTest::Move(engine::Vector3 direction) {
    isMove = true;
    nothingCollisionCount = 0;
    if (collider2D) {
        collider2D->setEnabled(true);
    }
    if (rigidbody) {
        rigidbody->setGravityScale(kGravity);
        rigidbody->setVelocity({direction.x * speed, direction.y * speed});
    }
}

void BallTest::Stop() {
    isMove = false;
    if (collider2D) {
        collider2D->setEnabled(false);
    }
    if (rigidbody) {
        rigidbody->setGravityScale(0.f);
        rigidbody->setVelocity({0.f, 0.f});
    }
    // Only the height is reset, so the ball keeps the x at which it came down.
    engine::Vector3 p = transform()->localPosition();
    p.y = kRestY;
    transform()->setLocalPosition(p);
}

void BallTest::MoveToEndPoint(engine::Vector3 position, std::function<void()> callback) {
    // Stopping the pending wait means that the callback of an earlier, unfinished call is not run.
    if (moveRoutine_ != 0) {
        StopCoroutine(moveRoutine_);
    }
    engine::Tweens::Move(transform(), position, kReturnTime).SetTarget(gameObject());
    moveRoutine_ = StartCoroutine(CoReturn(std::move(callback)), "BallTest.Return");
}

engine::Routine BallTest::CoReturn(std::function<void()> callback) {
    co_yield engine::WaitForSeconds{kReturnCallbackTime};
    // Cleared before the callback, which may call MoveToEndPoint again; otherwise that call would
    // try to stop the routine it is running in.
    moveRoutine_ = 0;
    if (callback) {
        callback();
    }
}

void BallTest::OnCollisionEnter2D(const engine::Collision2D&) {
    if (isMove) {
        ++nothingCollisionCount;
    }
}

void BallTest::Update() {
    if (!rigidbody) {
        return;
    }
    engine::Vector2 v = rigidbody->velocity();
    LogManager::Debug(LogTags::SUPPORT, "BallTest > velocity {0} {1}", v.x, v.y);
    // Only upward speed is capped; falling is not limited here.
    if (v.y > kMaxUpSpeed) {
        v.y = kMaxUpSpeed;
    }
    // From the sixth collision after Move on, an axis that has almost stopped gets half of speed
    // again, to the right or downwards, so the ball cannot bounce along one line for ever.
    if (isMove && nothingCollisionCount > 5) {
        if (std::fabs(v.x) < 0.05f) {
            v.x = 0.5f * speed;
        }
        if (std::fabs(v.y) < 0.05f) {
            v.y = -0.5f * speed;
        }
    }
    rigidbody->setVelocity(v);
}

}  // namespace game
