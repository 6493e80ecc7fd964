#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/UniformGrid.h"

namespace engine {

struct PhysicsSettings {
    Vec2 gravity{0.f, 0.f};
    // Broad-phase cell edge; about the size of a brick suits the board.
    float gridCellSize = 0.6f;
    // Contacts one dynamic body may resolve in one step; what is left of the step is dropped after that.
    int maxContactsPerStep = 32;
};

// A small deterministic physics for fast balls: dynamic circles are swept with exact times of impact
// against static and kinematic circles and convex polygons, contact by contact, until the step is used.
// Dynamic bodies never touch each other. Contacts are reported after the step, in time order.
class PhysicsWorld {
public:
    using ContactListener = std::function<void(const ContactEvent&)>;

    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    PhysicsBody* CreateBody(BodyType type, Vec2 position = {}, float angle = 0.f);
    // Also destroys the body's colliders. Inside a contact callback the objects stay readable until the
    // callbacks of this step are over; no further event names them.
    void DestroyBody(PhysicsBody* body);

    // Return nullptr for a null body, a non-positive size or radius, or points that are not a convex
    // polygon of 3 to 8 corners.
    PhysicsCollider* CreateCircle(PhysicsBody* body, Vec2 center, float radius);
    PhysicsCollider* CreateBox(PhysicsBody* body, Vec2 center, Vec2 size, float angle = 0.f);
    PhysicsCollider* CreatePolygon(PhysicsBody* body, std::span<const Vec2> points);
    // Any shape made by ShapeGeometry (in the body's frame); nullptr for a degenerate one.
    PhysicsCollider* CreateShape(PhysicsBody* body, const ShapeGeometry& shape);
    void DestroyCollider(PhysicsCollider* collider);

    CollisionMatrix& Matrix() { return matrix_; }
    const CollisionMatrix& Matrix() const { return matrix_; }
    const PhysicsSettings& Settings() const { return settings_; }
    void SetGravity(Vec2 gravity) { settings_.gravity = gravity; }
    void SetContactListener(ContactListener listener) { listener_ = std::move(listener); }

    // One fixed step of dt seconds. Not allowed from inside a contact callback (throws std::logic_error).
    // An exception thrown by the listener is rethrown after every event of the step was delivered.
    void Step(float dt);
    std::uint64_t StepCount() const { return stepCount_; }

    // First hit along the ray or the swept circle; a zero direction or a negative length finds nothing.
    RaycastHit RayCast(Vec2 origin, Vec2 direction, float maxDistance, const QueryFilter& filter = {});
    RaycastHit CircleCast(Vec2 origin, float radius, Vec2 direction, float maxDistance,
                          const QueryFilter& filter = {});
    // Colliders overlapping the circle, by id.
    std::vector<PhysicsCollider*> OverlapCircleAll(Vec2 center, float radius, const QueryFilter& filter = {});
    PhysicsCollider* OverlapCircle(Vec2 center, float radius, const QueryFilter& filter = {});
    // A circle cast that reflects off what it hits, up to maxBounces times, over maxDistance in all.
    CastPath TraceCircle(Vec2 origin, float radius, Vec2 direction, float maxDistance, int maxBounces,
                         const QueryFilter& filter = {});

    // Bodies and colliders in creation (id) order.
    const std::vector<std::unique_ptr<PhysicsBody>>& Bodies() const { return bodies_; }
    PhysicsBody* FindBody(std::uint32_t id) const;
    PhysicsCollider* FindCollider(std::uint32_t id) const;

    // Hash of the bit patterns of every body's pose and velocities, for determinism checks.
    std::uint64_t StateHash() const;

private:
    friend class PhysicsBody;
    friend class PhysicsCollider;

    struct Candidate;

    PhysicsCollider* AddCollider(PhysicsBody* body, const ShapeGeometry& local);
    void OnShapeChanged(PhysicsBody* body);
    void Purge();
    void PrepareStep(float dt);
    void PrepareQueries();
    void RebuildStaticGrid();
    void RebuildMovingGrid(bool swept);
    void RebuildDynamicList();
    void AdvanceBody(PhysicsBody* body, float dt);
    void FinishBody(PhysicsBody* body, PhysicsCollider* ball, Vec2& center, Vec2& velocity, float dt);
    void ReleaseTouches(PhysicsBody* body, PhysicsCollider* ball);
    void ValidateTouches(PhysicsBody* body, PhysicsCollider* ball);
    void Collide(PhysicsBody* body, PhysicsCollider* ball, PhysicsCollider* other, Vec2 center, Vec2 normal,
                 Vec2 surfaceVelocity, Vec2& velocity, float time);
    void TouchTrigger(PhysicsBody* body, PhysicsCollider* ball, PhysicsCollider* other, Vec2 a, Vec2 b,
                      float ta, float tb);
    bool Touches(const PhysicsCollider* ball, const PhysicsCollider* other) const;
    void Emit(ContactEventType type, PhysicsCollider* ball, PhysicsCollider* other, Vec2 point, Vec2 normal,
              Vec2 relativeVelocity, float time);
    void Dispatch();
    RaycastHit Cast(Vec2 origin, float radius, Vec2 direction, float maxDistance, const QueryFilter& filter);
    template <class F>
    void VisitQueryCandidates(const Aabb& box, F&& f);

    PhysicsSettings settings_;
    CollisionMatrix matrix_;
    ContactListener listener_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<std::unique_ptr<PhysicsCollider>> colliders_;
    std::vector<PhysicsBody*> dynamicBodies_;
    std::vector<PhysicsBody*> kinematicBodies_;
    UniformGrid staticGrid_;
    UniformGrid movingGrid_;
    std::vector<UniformGrid::Item> gridItems_;
    std::vector<PhysicsCollider*> triggerScratch_;
    std::vector<std::uint32_t> stamps_;     // per collider index: last query that visited it
    std::vector<ContactEvent> events_;      // in the order they were found
    std::vector<std::uint64_t> eventKeys_;  // time key above, index into events_ below
    std::vector<std::uint64_t> eventScratch_;
    std::vector<std::uint32_t> eventBuckets_;
    std::uint32_t nextId_ = 1;
    std::uint32_t queryStamp_ = 0;
    std::uint64_t stepCount_ = 0;
    float stepTime_ = 0.f;
    bool inStep_ = false;
    bool dispatching_ = false;
    bool pendingPurge_ = false;
    bool staticDirty_ = true;
    bool movingDirty_ = true;
    bool listsDirty_ = true;
};

}  // namespace engine
