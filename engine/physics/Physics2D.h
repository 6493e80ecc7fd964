#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Engine;
class Collider2D;
class Component;
class GameObject;
class Rigidbody2D;

// The physics of the engine's frame loop and the casts the game calls. Each fixed step: transforms
// moved by the game are taken into the world, the world steps, balls write their poses back, and the
// contacts go to the components of both objects (OnCollisionEnter2D / Exit2D, OnTriggerEnter2D /
// Exit2D), in time order.
class Physics2D : public FrameSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int kAllLayers = -1;

    explicit Physics2D(Engine& engine);
    ~Physics2D() override;

    // The system of the current engine.
    static Physics2D& Get();

    PhysicsWorld& world() { return *world_; }
    Vector2 gravity() const;
    void setGravity(Vector2 gravity);
    // Casts also see triggers unless this is false; a cast starting inside a collider reports it at
    // distance 0 unless queriesStartInColliders is false.
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                         int layerMask = kAllLayers);
    RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = kInfinity,
                            int layerMask = kAllLayers);
    Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = kAllLayers);
    std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = kAllLayers);
    // A circle cast that reflects off what it hits (the guide line): one hit per bounce.
    std::vector<RaycastHit2D> CircleCastReflect(Vector2 origin, float radius, Vector2 direction,
                                                float distance, int maxBounces, int layerMask = kAllLayers);

    // Takes transforms moved by the game into the world now (a step does this first anyway).
    void SyncTransforms();

    void OnFixedStep(float dt) override;
    void OnSceneUnloading() override {}

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    void Register(Rigidbody2D* body);
    void Unregister(Rigidbody2D* body);
    // steady: called again for a collider that stayed active since its last sync, which may take the
    // body it found then as still right (see the generation below).
    void SyncCollider(Collider2D* collider, bool steady = false);
    // A synced collider whose world shape its transform has not changed since.
    static bool Unmoved(Collider2D* collider);
    void Route(const ContactEvent& event);
    RaycastHit2D ToHit(const RaycastHit& hit) const;
    QueryFilter Filter(int layerMask) const;

    Engine& engine_;
    std::unique_ptr<PhysicsWorld> world_;
    std::vector<Collider2D*> colliders_;  // registration order
    // A registered body with what every step reads of it, side by side: the transform's change
    // count when it last held the pose written to the body or back from it.
    struct BodyEntry {
        Rigidbody2D* rigidbody;
        Transform* transform;
        PhysicsBody* body;
        std::uint32_t writtenChanges;
    };
    std::vector<BodyEntry> bodies_;  // registration order
    // Changes whenever a body registers or leaves: an active object gains a body only by one waking.
    std::uint64_t bodyGeneration_ = 1;
    // What the last sync saw: a change of either has every collider looked at again.
    std::uint64_t syncedGeneration_ = 0;
    std::uint64_t syncedLayerChanges_ = ~std::uint64_t{0};
    // The colliders of the contact being routed; each turns null once a callback destroys it.
    Collider2D* routedA_ = nullptr;
    Collider2D* routedB_ = nullptr;
    // Reused by every routed contact.
    Collision2D collisionA_;
    Collision2D collisionB_;
};

}  // namespace engine
