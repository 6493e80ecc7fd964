#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
struct Collision2D;
}  // namespace engine

namespace game {

// An experiment on the board's ball: the same launch, contacts and flight home, with a little gravity
// while it flies and its upward speed capped. Nothing in the game uses it.
class BallTest : public engine::Component {
public:
    static constexpr float kGravity = 0.1f;
    static constexpr float kMaxUpSpeed = 5.f;
    static constexpr float kRestY = -0.04f;
    static constexpr float kReturnTime = 0.3f;
    static constexpr float kReturnCallbackTime = 0.31f;
    static constexpr const char* kSelectBallKey = "SELECT_BALL_NAME";

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<engine::Collider2D> collider2D;
    float speed = 7.f;
    bool isMove = false;
    int nothingCollisionCount = 0;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void SetSprite();
    void Move(engine::Vector3 direction);
    void Stop();
    void MoveToEndPoint(engine::Vector3 position, std::function<void()> callback);

private:
    engine::Routine CoReturn(std::function<void()> callback);

    engine::RoutineId moveRoutine_ = 0;
};

}  // namespace game
