/*
 * Keeps a collider's local shape, its world-space copy with bounds, and its active flag in step
 * with the body that owns it. Each shape setter turns down bad geometry before changing anything,
 * then stores the local shape, rebuilds the world one, notifies the world and lets the body choose
 * its ball again.
 */
#include "engine/physics/PhysicsCollider.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsCollider::PhysicsCollider(PhysicsWorld* world, PhysicsBody* body, std::uint32_t id,
                                 const ShapeGeometry& local)
    : body_(body), id_(id), local_(local), owner_(world) {
    UpdateWorldShape();
}

void PhysicsCollider::UpdateWorldShape() {
    world_ = local_.Transformed(body_->Position(), Rot2(body_->Angle()));
    bounds_ = world_.Bounds();
    // With no motion pending, the end-of-step shape and swept bounds equal the current ones.
    stepEnd_ = world_;
    sweptBounds_ = bounds_;
}

// active_ is a cached result, so this must run after a change to any of the four flags.
void PhysicsCollider::RefreshActive() {
    active_ = enabled_ && !destroyed_ && body_->simulated_ && !body_->destroyed_;
}

void PhysicsCollider::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    RefreshActive();
    body_->RefreshBall();
}

bool PhysicsCollider::SetShape(const ShapeGeometry& shape) {
    // The negated comparison also rejects a NaN radius, which `radius <= 0` would let through.
    if (shape.type == ShapeType::Circle ? !(shape.radius > 0.f) : shape.count < 3) {
        return false;
    }
    local_ = shape;
    UpdateWorldShape();
    owner_->OnShapeChanged(body_);
    body_->RefreshBall();
    return true;
}

void PhysicsCollider::SetCircle(Vec2 center, float radius) {
    if (!(radius > 0.f)) {
        return;
    }
    local_ = ShapeGeometry::Circle(center, radius);
    UpdateWorldShape();
    owner_->OnShapeChanged(body_);
    body_->RefreshBall();
}

void PhysicsCollider::SetBox(Vec2 center, Vec2 size, float angle) {
    ShapeGeometry g = ShapeGeometry::Box(center, size, angle);
    // Any result other than a polygon counts as failure, and the old shape stays.
    if (g.type != ShapeType::Polygon) {
        return;
    }
    local_ = g;
    UpdateWorldShape();
    owner_->OnShapeChanged(body_);
    body_->RefreshBall();
}

bool PhysicsCollider::SetPolygon(std::span<const Vec2> points) {
    ShapeGeometry g;
    if (!ShapeGeometry::Polygon(points, g)) {
        return false;
    }
    local_ = g;
    UpdateWorldShape();
    owner_->OnShapeChanged(body_);
    body_->RefreshBall();
    return true;
}

}  // namespace engine
