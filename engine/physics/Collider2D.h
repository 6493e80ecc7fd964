#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

class PhysicsBody;
class PhysicsCollider;
class Physics2D;
class Rigidbody2D;
class Transform;

// A collider component: a shape on its object, scaled by the object's scale. On an object with a
// Rigidbody2D it moves with that body; otherwise it is a static shape that follows its transform.
class Collider2D : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 offset);
    const PhysicsMaterial& sharedMaterial() const { return material_; }
    void setSharedMaterial(const PhysicsMaterial& material);
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // The world's collider, once the physics has seen this component (null before, or while disabled).
    PhysicsCollider* physicsCollider() const { return handle_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The shape in the object's frame with its scale applied; false when it is degenerate.
    virtual bool BuildShape(Vector2 scale, ShapeGeometry& out) const = 0;
    void MarkShapeDirty() {
        shapeDirty_ = true;
        synced_ = false;
    }

private:
    friend class Physics2D;
    friend class Rigidbody2D;
    void Release();

    // What a step reads of every collider comes first. The world holds what the transform said at
    // its change count syncedChanges_: until the count moves (or the layer, a body or the shape
    // changes) a step has nothing to take from it.
    const Transform* ownTransform_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    PhysicsBody* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    std::uint32_t syncedChanges_ = 0;
    bool synced_ = false;
    bool isTrigger_ = false;
    Vector2 offset_;
    PhysicsMaterial material_;
    PhysicsCollider* handle_ = nullptr;
    std::uint64_t bodyCheckedAt_ = 0;  // the physics' body generation when rigidbody_ was looked up
    Physics2D* physics_ = nullptr;
    bool shapeDirty_ = true;
    Vector2 builtScale_{1.f, 1.f};
    Vector3 lastPosition_;
    float lastAngle_ = 0.f;
};

}  // namespace engine
