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
    // False, shape unchanged, for a circle without radius or a polygon under 3 corners.
    bool SetShape(const ShapeGeometry& shape);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger) { trigger_ = trigger; }
    // 0 to 31; a collider on any other layer touches nothing and is found by no query.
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
    void MoveCircleTo(Vec2 center) {
        world_.center = center;
        const float r = world_.radius;
        bounds_ = {{center.x - r, center.y - r}, {center.x + r, center.y + r}};
    }
    void RefreshActive();

    // What the sweep reads for every candidate and every ball comes first, to share one cache line.
    bool enabled_ = true;
    bool trigger_ = false;
    bool destroyed_ = false;
    bool active_ = true;  // enabled, and its body simulated; neither destroyed
    int layer_ = 0;
    Aabb bounds_;
    PhysicsBody* body_;
    std::uint32_t id_;
    std::uint32_t index_ = 0;  // position in the world's collider list
    PhysicsMaterial material_;
    void* userData_ = nullptr;  // read for every contact routed, beside what the sweep reads
    ShapeGeometry world_;
    ShapeGeometry local_;
    // Kinematic colliders: the shape at the end of the current step and the box swept on the way.
    ShapeGeometry stepEnd_;
    Aabb sweptBounds_;
    PhysicsWorld* owner_;
};

}  // namespace engine
