#pragma once

#include <limits>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;  // towards the collider that receives the callback
};

// What a collision callback receives, seen from the receiving side.
struct Collision2D {
    Collider2D* collider = nullptr;       // the receiver's collider
    Collider2D* otherCollider = nullptr;  // the one it touched
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;  // of the other collider
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Transform* transform = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vector2 point;
    Vector2 normal;
    Vector2 centroid;
    float distance = 0.f;
    float fraction = 0.f;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
