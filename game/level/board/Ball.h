#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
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

// One ball of the volley: launched with a direction, bounced by the physics, stopped on the floor and
// flown back to the launch point. Guards against endless flat bounces.
class Ball : public engine::Component {
public:
    static constexpr float kRadius = 0.07f;
    static constexpr float kRestY = -0.04f;
    static constexpr float kReturnTime = 0.3f;
    static constexpr float kReturnCallbackTime = 0.31f;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float speed = 7.f;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void Init(float cameraSize);
    void SetSprite();
    // The power ball's or the laser's sprite while one is armed on the board, else null.
    static engine::SpritePtr ArmedSprite();
    void SetVisible(bool visible);
    bool IsVisible() const;
    void ChangeOrderInLayer(int order);
    void Move(engine::Vector3 direction);
    void Pause();
    void Resume();
    void Stop();
    void StopInPlace();
    void MoveToEndPoint(engine::Vector3 position, std::function<void()> callback);
    // A ball flying home heads for another point in the time its flight has left; its homecoming
    // step runs as before.
    void RedirectReturn(engine::Vector3 position);
    void MoveToUp();
    // Puts the ball there at once, also inside a contact callback (the body is moved with it).
    void PlaceAt(engine::Vector3 worldPosition);

    engine::Transform* GetTransform() const { return transform(); }
    bool IsMove() const { return isMove; }
    bool IsReturning() const { return returnRoutine != 0; }
    engine::Vector3 Velocity() const;
    int NothingCollisionCount() const { return nothingCollisionCount; }

private:
    engine::Routine CoReturn(std::function<void()> callback);
    void StopReturn();

    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<engine::Collider2D> collider2D;
    bool isMove = false;
    engine::RoutineId returnRoutine = 0;
    double returnStart = 0.0;
    int nothingCollisionCount = 0;
};

}  // namespace game
