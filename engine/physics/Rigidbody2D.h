#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsBody;
class Physics2D;
class Transform;

// A body for the colliders on its object. Dynamic bodies (the balls) are moved by the physics and write
// their pose back to the transform after every step; a kinematic body swept from where it was to where
// its transform (or MovePosition) puts it; a static one only follows its transform.
class Rigidbody2D : public Component {
public:
    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);
    bool isKinematic() const { return type_ == BodyType::Kinematic; }

    Vector2 velocity() const;
    void setVelocity(Vector2 velocity);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    Vector2 position() const;
    float rotation() const;  // degrees
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    // The world's body (made on first use).
    PhysicsBody* body();

    void Awake() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    friend class Collider2D;

    BodyType type_ = BodyType::Dynamic;
    float gravityScale_ = 1.f;
    bool simulated_ = true;
    PhysicsBody* body_ = nullptr;
    Physics2D* physics_ = nullptr;
    Transform* ownTransform_ = nullptr;
    Vector3 writtenPosition_;  // the pose last written to the transform, to notice outside moves
    float writtenAngle_ = 0.f;
    // The transform's change counts before and after the last pose written back by a step: a move
    // that leaves the body's colliders as they are.
    std::uint32_t writebackFrom_ = 0;
    std::uint32_t writebackTo_ = 0;
};

}  // namespace engine
