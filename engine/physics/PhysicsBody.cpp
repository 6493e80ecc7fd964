/*
 * Applies changes of pose, type and simulation state to a body and carries them on to its
 * colliders and its world. A teleport rebuilds the colliders' world shapes before the world is
 * told, while a kinematic move is only stored as a target.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

PhysicsBody::PhysicsBody(PhysicsWorld* world, std::uint32_t id, BodyType type, Vec2 position, float angle)
    : position_(position), angle_(angle), type_(type), id_(id), world_(world) {}

void PhysicsBody::SetSimulated(bool simulated) {
    if (simulated == simulated_) {
        return;
    }
    simulated_ = simulated;
    for (PhysicsCollider* c : colliders_) {
        c->RefreshActive();
    }
}

// The first enabled, undestroyed circle in collider order wins; without one, ball_ stays null.
void PhysicsBody::RefreshBall() {
    ball_ = nullptr;
    for (PhysicsCollider* c : colliders_) {
        if (c->enabled_ && !c->destroyed_ && c->local_.type == ShapeType::Circle) {
            ball_ = c;
            return;
        }
    }
}

void PhysicsBody::SetType(BodyType type) {
    if (type == type_) {
        return;
    }
    type_ = type;
    // Remembered touches and pending targets do not carry over to the new type.
    touches_.clear();
    hasMoveTarget_ = hasRotateTarget_ = false;
    world_->listsDirty_ = true;
    world_->staticDirty_ = true;
    world_->movingDirty_ = true;
}

void PhysicsBody::SetPose(Vec2 position, float angle) {
    position_ = position;
    angle_ = angle;
    // Cancels a pending MovePosition or MoveRotation, so the old target cannot override this pose.
    hasMoveTarget_ = hasRotateTarget_ = false;
    for (PhysicsCollider* c : colliders_) {
        c->UpdateWorldShape();
    }
    world_->OnShapeChanged(this);
}

void PhysicsBody::MovePosition(Vec2 position) {
    if (type_ != BodyType::Kinematic) {
        SetPose(position, angle_);
        return;
    }
    targetPosition_ = position;
    hasMoveTarget_ = true;
}

void PhysicsBody::MoveRotation(float angle) {
    if (type_ != BodyType::Kinematic) {
        SetPose(position_, angle);
        return;
    }
    targetAngle_ = angle;
    hasRotateTarget_ = true;
}

}  // namespace engine
