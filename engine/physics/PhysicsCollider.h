#pragma once

#include <cstdint>
#include <span>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

class PhysicsWorld;

// A shape fixed to a body: a circle or a convex polygon (boxes are polygons), in the body's frame.
// Created and destroyed through PhysicsWorld.
class PhysicsCollider {
public:
    PhysicsCollider(const PhysicsCollider&) = delete;
    PhysicsCollider& operator=(const PhysicsCollider&) = delete;

    std::uint32_t Id() const { return id_; }
    PhysicsBody* Body() const { return body_; }
    ShapeType Shape() const { return local_.type; }
    const ShapeGeometry& LocalShape() const { return local_; }
    // The shape at the body's current pose.
    const ShapeGeometry& WorldShape() const { return world_; }
    Aabb WorldBounds() const { return bounds_; }

    void SetCircle(Vec2 center, float radius);
    void SetBox(Vec2 center, Vec2 size, float angle = 0.f);
    // False, shape unchanged, when the points are not a convex polygon of 3 to 8 corners.
    bool SetPolygon(std::span<const Vec2> points);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger) { trigger_ = trigger; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const PhysicsMaterial& Material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material) { material_ = material; }
    void* UserData() const { return userData_; }
    void SetUserData(void* data) { userData_ = data; }

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    PhysicsCollider(PhysicsWorld* world, PhysicsBody* body, std::uint32_t id, const ShapeGeometry& local);
    void UpdateWorldShape();

    PhysicsWorld* owner_;
    PhysicsBody* body_;
    std::uint32_t id_;
    ShapeGeometry local_;
    ShapeGeometry world_;
    Aabb bounds_;
    // Kinematic colliders: the shape at the end of the current step and the box swept on the way.
    ShapeGeometry stepEnd_;
    Aabb sweptBounds_;
    bool enabled_ = true;
    bool trigger_ = false;
    bool destroyed_ = false;
    int layer_ = 0;
    PhysicsMaterial material_;
    void* userData_ = nullptr;
    // Scratch of the world: last query that visited this collider, and its index in the collider list.
    std::uint32_t stamp_ = 0;
    std::uint32_t index_ = 0;
};

}  // namespace engine
