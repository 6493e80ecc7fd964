#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Vec2.h"

namespace engine {

class PhysicsBody;
class PhysicsCollider;

enum class BodyType : std::uint8_t {
    Static,     // never moves by itself; moved only by SetPose
    Kinematic,  // moved by its velocity or by MovePosition / MoveRotation; pushes balls, is not pushed
    Dynamic,    // swept continuously against static and kinematic colliders
};

enum class ShapeType : std::uint8_t { Circle, Polygon };

// Friction and bounce of a collider. Pairs combine as sqrt(f1 * f2) and max(b1, b2).
struct PhysicsMaterial {
    float friction = 0.f;
    float bounciness = 0.f;
};

enum class ContactEventType : std::uint8_t { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };

// One contact report. `collider` belongs to the dynamic body that moved into `other`.
struct ContactEvent {
    ContactEventType type = ContactEventType::CollisionEnter;
    PhysicsCollider* collider = nullptr;
    PhysicsCollider* other = nullptr;
    Vec2 point;             // on the surface of `other`
    Vec2 normal;            // unit, from `other` towards `collider`
    Vec2 relativeVelocity;  // velocity of `collider` relative to `other`, before the response
    float time = 0.f;       // seconds since the start of the step
};

struct QueryFilter {
    std::uint32_t layerMask = 0xFFFFFFFFu;
    bool hitTriggers = false;
    // A cast that starts overlapping a collider reports it at distance 0 unless this is false, in which
    // case colliders around the start are ignored.
    bool startInColliders = true;
    const PhysicsCollider* ignore = nullptr;
};

struct RaycastHit {
    PhysicsCollider* collider = nullptr;
    Vec2 point;     // contact point on the surface
    Vec2 normal;    // surface normal at the point, towards the caster
    Vec2 centroid;  // centre of the cast circle at the hit (the point itself for a ray)
    float distance = 0.f;
    float fraction = 0.f;  // distance / maxDistance

    explicit operator bool() const { return collider != nullptr; }
};

// The path of a circle cast that reflects off what it hits.
struct CastPath {
    std::vector<Vec2> points;      // centroids: the origin, then each bounce, then the end
    std::vector<RaycastHit> hits;  // one per bounce (the last one may be where the length ran out)
    float length = 0.f;
};

}  // namespace engine
