#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Vec2.h"

namespace engine {

class PhysicsWorld;

// A rigid body: a pose (position, angle in radians), velocities and the colliders fixed to it. Only
// dynamic bodies are swept; static and kinematic ones are what they bounce off. Created and destroyed
// through PhysicsWorld.
class PhysicsBody {
public:
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    std::uint32_t Id() const { return id_; }
    BodyType Type() const { return type_; }
    void SetType(BodyType type);

    Vec2 Position() const { return position_; }
    float Angle() const { return angle_; }
    // Teleport: no sweep. A ball left overlapping a shape is pushed out at the next step.
    void SetPose(Vec2 position, float angle);
    void SetPosition(Vec2 position) { SetPose(position, angle_); }
    void SetAngle(float angle) { SetPose(position_, angle); }
    // Kinematic bodies: reach this pose over the next step, sweeping balls on the way (the moved
    // pose becomes the body's velocity for that step).
    void MovePosition(Vec2 position);
    void MoveRotation(float angle);

    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    float AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(float w) { angularVelocity_ = w; }
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale) { gravityScale_ = scale; }

    // A body that is not simulated neither moves nor touches anything.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    void* UserData() const { return userData_; }
    void SetUserData(void* data) { userData_ = data; }

    const std::vector<PhysicsCollider*>& Colliders() const { return colliders_; }

private:
    friend class PhysicsWorld;
    friend class PhysicsCollider;
    PhysicsBody(PhysicsWorld* world, std::uint32_t id, BodyType type, Vec2 position, float angle);

    // What a dynamic body remembers of each collider it touches, to report enter and exit once.
    struct Touch {
        std::uint32_t other;
        bool trigger;
        bool resting;  // a collision that did not separate at once
        std::uint32_t visitedStep;
    };

    void RefreshBall();

    // Read for every ball in every step: kept together in the first cache line.
    Vec2 position_;
    Vec2 velocity_;
    float angle_;
    float angularVelocity_ = 0.f;
    float gravityScale_ = 1.f;
    BodyType type_;
    bool simulated_ = true;
    bool destroyed_ = false;
    bool hasMoveTarget_ = false;
    PhysicsCollider* ball_ = nullptr;  // first enabled circle: what a dynamic body is swept as
    std::vector<Touch> touches_;

    bool hasRotateTarget_ = false;
    std::uint32_t id_;
    PhysicsWorld* world_;
    Vec2 targetPosition_;
    float targetAngle_ = 0.f;
    void* userData_ = nullptr;
    std::vector<PhysicsCollider*> colliders_;
    // Motion of a kinematic body during the current step.
    Vec2 stepVelocity_;
    float stepAngularVelocity_ = 0.f;
};

}  // namespace engine
