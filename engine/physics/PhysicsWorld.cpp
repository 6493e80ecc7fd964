/*
 * Moves circular dynamic bodies by sweeping them against static and kinematic colliders, reports
 * contacts to a listener, and answers cast and overlap queries. A step first refreshes lists and
 * grids and works out the kinematic motion, then sweeps each dynamic body against that motion, and
 * only afterwards moves the kinematic bodies to their end poses. Contact events are queued on the
 * way and delivered in time order once the motion is done. Grids, stamps and the collider list
 * share one numbering, index_, so removing a collider means renumbering and rebuilding; destroy
 * calls made during a step or a callback therefore only mark their object.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace engine {

namespace {

// Below this normal speed after a response a collision counts as resting: it stays touching until the
// body moves clear, instead of ending at once.
constexpr float kSeparatingSpeed = 1e-3f;

// Gives the grid search box for a circle of radius r moving from a to b. From (0,0) to (3,-1) with
// r = 0.5 it spans (-0.5,-1.5) to (3.5,0.5).
Aabb SegmentBox(Vec2 a, Vec2 b, float r) {
    return Aabb{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}}.Expanded(
        r);
}

// Splits the relative velocity into a part along n, which is reversed and scaled by bounce, and a
// part along the surface, which friction shortens. With n = (0,1), vrel = (3,-4), bounce 0.5 and
// friction 0.25: vn = -4, the friction drop is 0.25 * 6 = 1.5, and the result is (1.5, 2).
Vec2 Respond(Vec2 vrel, Vec2 n, float bounce, float friction) {
    const float vn = Dot(vrel, n);
    // Already leaving or sliding along the surface: reversing the normal part here would pull the
    // body back into the shape.
    if (vn >= 0.f) {
        return vrel;
    }
    Vec2 vt = vrel - n * vn;
    if (friction > 0.f) {
        const float vtl = vt.Length();
        if (vtl > 0.f) {
            // The loss is proportional to the change in normal speed and capped at the sliding
            // speed, so friction can stop a slide but not turn it round.
            const float drop = std::min(friction * (-(1.f + bounce) * vn), vtl);
            vt *= (vtl - drop) / vtl;
        }
    }
    Vec2 out = vt - n * (bounce * vn);
    if (bounce == 1.f && friction == 0.f) {
        // A perfect bounce keeps the speed to the last bit the rounding allows.
        const float before = vrel.Length();
        const float after = out.Length();
        if (after > 0.f) {
            out *= before / after;
        }
    }
    return out;
}

// Folds the bytes into h by xor then multiply, as FNV-1a does. The caller's h carries over from
// call to call, so the order of calls matters as much as the bytes.
void HashBits(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

// Bits of a time that sort as the times do (-0 as 0; NaN after everything).
std::uint32_t TimeKey(float t) {
    // Adding positive zero turns -0 into +0, so both get the same key.
    t += 0.f;
    std::uint32_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    // Positive times get the top bit set, which puts them above the negative ones; negative times
    // have all bits flipped, so a larger magnitude sorts lower. 1.0f (0x3F800000) becomes
    // 0xBF800000 and -1.0f (0xBF800000) becomes 0x407FFFFF.
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

// Sorts keys (time key above, finding order below) in expected linear time: a counting pass into as
// many buckets as keys, spread evenly over the keys' range, keeps each bucket in finding order, then a
// short insertion sort per bucket. Keys of one time (all the exits at the end of the step, say) are
// already in order and cost nothing there.
void SortEventKeys(std::vector<std::uint64_t>& keys, std::vector<std::uint64_t>& scratch,
                   std::vector<std::uint32_t>& starts) {
    const std::size_t n = keys.size();
    if (n < 2) {
        return;
    }
    std::uint32_t lo = static_cast<std::uint32_t>(keys[0] >> 32), hi = lo;
    for (const std::uint64_t k : keys) {
        const auto t = static_cast<std::uint32_t>(k >> 32);
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
    if (lo == hi) {
        return;  // one time: finding order is the order
    }
    // The extra 1 keeps the latest time inside the last bucket, and 64 bits are needed because the
    // full range plus 1 overflows 32. With n = 4, lo = 100 and hi = 109, span is 10: key 100 goes
    // to bucket 0, 105 to bucket 2 and 109 to bucket 3.
    const std::uint64_t span = std::uint64_t{hi - lo} + 1;
    auto bucket = [&](std::uint64_t k) { return ((k >> 32) - lo) * n / span; };
    // Counts are stored one slot above their bucket so that the running sum leaves the start of
    // bucket b in starts[b]. Counts 2, 0, 1 are stored as 0, 2, 0, 1 and sum to 0, 2, 2, 3.
    starts.assign(n + 1, 0u);
    for (const std::uint64_t k : keys) {
        ++starts[bucket(k) + 1];
    }
    for (std::size_t i = 1; i <= n; ++i) {
        starts[i] += starts[i - 1];
    }
    scratch.resize(n);
    // Keys are placed in input order and each write advances its bucket's start, which is what
    // keeps equal times in finding order.
    for (const std::uint64_t k : keys) {
        scratch[starts[bucket(k)]++] = k;
    }
    // starts[b] now ends bucket b; bucket b begins where b - 1 ends.
    std::size_t begin = 0;
    for (std::size_t b = 0; b < n; ++b) {
        const std::size_t end = starts[b];
        // Compares whole keys, so the finding order in the low half settles equal times.
        for (std::size_t i = begin + 1; i < end; ++i) {
            const std::uint64_t k = scratch[i];
            std::size_t j = i;
            for (; j > begin && scratch[j - 1] > k; --j) {
                scratch[j] = scratch[j - 1];
            }
            scratch[j] = k;
        }
        begin = end;
    }
    // Swapping instead of copying leaves the old key storage in scratch, ready for reuse by a
    // later call.
    keys.swap(scratch);
}

// Both comparisons serve binary searches by id. They rely on the lists being sorted, which holds
// because ids come from a rising counter, new entries go at the end, and Purge removes entries
// without reordering the rest.
bool ColliderLess(const std::unique_ptr<PhysicsCollider>& c, std::uint32_t id) {
    return c->Id() < id;
}
bool BodyLess(const std::unique_ptr<PhysicsBody>& b, std::uint32_t id) {
    return b->Id() < id;
}

}  // namespace

// How a collider's shape is seen from a ball during the current step.
struct PhysicsWorld::Candidate {
    const PhysicsCollider* collider;
    const PhysicsBody* body;
    // True when the body has a step velocity or spin. When false, Sweep skips the change of frame
    // and SurfaceVelocity is zero.
    bool moving;

    // Kinematic motion over the step is a rigid transform of the start pose; the ball's positions are
    // taken back into that start frame, which turns the sweep into one against a fixed shape.
    Vec2 ToStartFrame(Vec2 x, float t) const {
        // position_ is still the start pose during the sweeps, because Step moves kinematic bodies
        // after all dynamic ones. A body at (10,0) moving at (2,0) sees the point (12,0) at t =
        // 0.5 as (11,0).
        const Vec2 c0 = body->position_;
        const Vec2 rel = x - c0 - body->stepVelocity_ * t;
        if (body->stepAngularVelocity_ == 0.f) {
            return rel + c0;
        }
        // Undoes only the turn made since the start of the step, about the body's position; the
        // start angle itself is already part of world_.
        return Rot2(body->stepAngularVelocity_ * t).ApplyInverse(rel) + c0;
    }
    // Brings a normal found in the start frame back to the world at time t. Translation leaves a
    // direction alone, so only spin matters.
    Vec2 NormalAt(Vec2 n, float t) const {
        if (!moving || body->stepAngularVelocity_ == 0.f) {
            return n;
        }
        return Rot2(body->stepAngularVelocity_ * t).Apply(n);
    }
    // Velocity of the body's material at point x: its linear velocity plus the spin acting on the
    // arm from the centre, which is itself taken at time t.
    Vec2 SurfaceVelocity(Vec2 x, float t) const {
        if (!moving) {
            return {};
        }
        const Vec2 center = body->position_ + body->stepVelocity_ * t;
        return body->stepVelocity_ + Perp(x - center) * body->stepAngularVelocity_;
    }
    // Sweeps from a at time ta to b at time tb. The fraction found in the start frame holds for
    // the world path as well, since both ends are converted at their own times. Against a spinning
    // shape the relative path is really a curve and is replaced here by its chord, which is why
    // FinishBody checks the final pose again.
    SweepResult Sweep(Vec2 a, Vec2 b, float ta, float tb, float r) const {
        if (!moving) {
            return SweepCircle(collider->world_, a, b - a, r);
        }
        const Vec2 qa = ToStartFrame(a, ta);
        const Vec2 qb = ToStartFrame(b, tb);
        SweepResult res = SweepCircle(collider->world_, qa, qb - qa, r);
        if (res.kind != SweepResult::Kind::Miss) {
            res.normal = NormalAt(res.normal, ta + res.fraction * (tb - ta));
        }
        return res;
    }
};

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : settings_(settings) {
    // With a limit of 0 the loop in AdvanceBody would not run at all and balls would stay where
    // they are.
    if (settings_.maxContactsPerStep < 1) {
        settings_.maxContactsPerStep = 1;
    }
}

PhysicsWorld::~PhysicsWorld() = default;

// Bodies and colliders draw ids from the same counter. Only the per-type body lists become stale
// here; a new body has no colliders yet, so both grids still hold.
PhysicsBody* PhysicsWorld::CreateBody(BodyType type, Vec2 position, float angle) {
    bodies_.push_back(std::unique_ptr<PhysicsBody>(new PhysicsBody(this, nextId_++, type, position, angle)));
    listsDirty_ = true;
    return bodies_.back().get();
}

// Null, an already destroyed body and a body of another world are ignored. Its colliders are
// marked along with it, so lookups by id stop finding any of them at once, even before the objects
// are removed.
void PhysicsWorld::DestroyBody(PhysicsBody* body) {
    if (body == nullptr || body->destroyed_ || body->world_ != this) {
        return;
    }
    body->destroyed_ = true;
    body->simulated_ = false;
    for (PhysicsCollider* c : body->colliders_) {
        c->destroyed_ = true;
        c->enabled_ = false;
        c->RefreshActive();
    }
    body->ball_ = nullptr;
    pendingPurge_ = true;
    // During a step or dispatch, loops are walking these lists and events point at the objects, so
    // removal is left to a later Purge.
    if (!dispatching_ && !inStep_) {
        Purge();
    }
}

PhysicsCollider* PhysicsWorld::CreateCircle(PhysicsBody* body, Vec2 center, float radius) {
    // Written as a negated comparison so that NaN is refused together with zero and negative
    // radii.
    if (!(radius > 0.f)) {
        return nullptr;
    }
    return AddCollider(body, ShapeGeometry::Circle(center, radius));
}

PhysicsCollider* PhysicsWorld::CreateBox(PhysicsBody* body, Vec2 center, Vec2 size, float angle) {
    if (!(size.x > 0.f) || !(size.y > 0.f)) {
        return nullptr;
    }
    const ShapeGeometry g = ShapeGeometry::Box(center, size, angle);
    // The geometry builder may not yield a polygon even for positive sizes; such a box is refused.
    if (g.type != ShapeType::Polygon) {
        return nullptr;
    }
    return AddCollider(body, g);
}

PhysicsCollider* PhysicsWorld::CreatePolygon(PhysicsBody* body, std::span<const Vec2> points) {
    ShapeGeometry g;
    if (!ShapeGeometry::Polygon(points, g)) {
        return nullptr;
    }
    return AddCollider(body, g);
}

PhysicsCollider* PhysicsWorld::CreateShape(PhysicsBody* body, const ShapeGeometry& shape) {
    // A circle needs a positive radius and a polygon at least 3 corners; each kind is checked only
    // by its own field.
    if (shape.type == ShapeType::Circle ? !(shape.radius > 0.f) : shape.count < 3) {
        return nullptr;
    }
    return AddCollider(body, shape);
}

PhysicsCollider* PhysicsWorld::AddCollider(PhysicsBody* body, const ShapeGeometry& local) {
    if (body == nullptr || body->destroyed_ || body->world_ != this) {
        return nullptr;
    }
    colliders_.push_back(std::unique_ptr<PhysicsCollider>(new PhysicsCollider(this, body, nextId_++, local)));
    PhysicsCollider* c = colliders_.back().get();
    // The list position, index_ and the stamps_ slot must agree, since grid hits arrive as an
    // index used for both lists. The stamp is appended together with the collider for that reason.
    c->index_ = static_cast<std::uint32_t>(colliders_.size() - 1);
    stamps_.push_back(0u);
    body->colliders_.push_back(c);
    c->RefreshActive();
    body->RefreshBall();
    OnShapeChanged(body);
    return c;
}

void PhysicsWorld::DestroyCollider(PhysicsCollider* collider) {
    if (collider == nullptr || collider->destroyed_ || collider->owner_ != this) {
        return;
    }
    collider->destroyed_ = true;
    collider->enabled_ = false;
    collider->RefreshActive();
    collider->body_->RefreshBall();
    pendingPurge_ = true;
    if (!dispatching_ && !inStep_) {
        Purge();
    }
}

// Marks only the grid that holds colliders of this body type. Dynamic colliders are in neither
// grid; queries walk them directly, so a change there needs no rebuild.
void PhysicsWorld::OnShapeChanged(PhysicsBody* body) {
    switch (body->type_) {
        case BodyType::Static:
            staticDirty_ = true;
            break;
        case BodyType::Kinematic:
            movingDirty_ = true;
            break;
        case BodyType::Dynamic:
            break;
    }
}

void PhysicsWorld::Purge() {
    if (!pendingPurge_) {
        return;
    }
    pendingPurge_ = false;
    // Bodies hold plain pointers to colliders owned by colliders_. These must go first, because
    // the destroyed_ test would read freed memory once the owners were erased.
    for (auto& b : bodies_) {
        auto& cs = b->colliders_;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](PhysicsCollider* c) { return c->destroyed_; }),
                 cs.end());
    }
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                    [](const std::unique_ptr<PhysicsCollider>& c) { return c->destroyed_; }),
                     colliders_.end());
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(),
                                 [](const std::unique_ptr<PhysicsBody>& b) { return b->destroyed_; }),
                  bodies_.end());
    // Erasing shifts later colliders down: when index 1 of three goes, the old index 2 becomes 1.
    // Stamps are reset to the new size, and both grids are marked stale because they still hold
    // the old indices.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        colliders_[i]->index_ = static_cast<std::uint32_t>(i);
    }
    stamps_.assign(colliders_.size(), 0u);
    listsDirty_ = staticDirty_ = movingDirty_ = true;
}

// Binary search over the id-sorted list. A body marked destroyed but not yet purged counts as
// absent.
PhysicsBody* PhysicsWorld::FindBody(std::uint32_t id) const {
    auto it = std::lower_bound(bodies_.begin(), bodies_.end(), id, BodyLess);
    return it != bodies_.end() && (*it)->Id() == id && !(*it)->destroyed_ ? it->get() : nullptr;
}

// Touches store ids and come through here, so a touch on a destroyed collider yields null instead
// of a dangling pointer.
PhysicsCollider* PhysicsWorld::FindCollider(std::uint32_t id) const {
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), id, ColliderLess);
    return it != colliders_.end() && (*it)->Id() == id && !(*it)->destroyed_ ? it->get() : nullptr;
}

// Keeps the id order of bodies_, which fixes the order in which bodies are advanced and so the
// order of events with equal times.
void PhysicsWorld::RebuildDynamicList() {
    dynamicBodies_.clear();
    kinematicBodies_.clear();
    for (auto& b : bodies_) {
        if (b->destroyed_) {
            continue;
        }
        if (b->type_ == BodyType::Dynamic) {
            dynamicBodies_.push_back(b.get());
        } else if (b->type_ == BodyType::Kinematic) {
            kinematicBodies_.push_back(b.get());
        }
    }
    listsDirty_ = false;
}

// Inactive colliders are entered too, because the visitors test active_ themselves. gridItems_ is
// scratch shared with the moving grid.
void PhysicsWorld::RebuildStaticGrid() {
    gridItems_.clear();
    for (auto& c : colliders_) {
        if (!c->destroyed_ && c->body_->type_ == BodyType::Static) {
            gridItems_.push_back({c->index_, c->bounds_});
        }
    }
    staticGrid_.Build(gridItems_, settings_.gridCellSize);
    staticDirty_ = false;
}

// Steps use the swept boxes, queries the current bounds. kinematicBodies_ must be up to date, so
// callers refresh the body lists first.
void PhysicsWorld::RebuildMovingGrid(bool swept) {
    gridItems_.clear();
    for (PhysicsBody* b : kinematicBodies_) {
        for (PhysicsCollider* c : b->colliders_) {
            if (!c->destroyed_) {
                gridItems_.push_back({c->index_, swept ? c->sweptBounds_ : c->bounds_});
            }
        }
    }
    movingGrid_.Build(gridItems_, settings_.gridCellSize);
    movingDirty_ = swept;  // a swept grid is only right for its step
}

// The order matters: Purge may mark lists and grids stale, and the kinematic loop and moving grid
// both read the rebuilt body list.
void PhysicsWorld::PrepareStep(float dt) {
    Purge();
    if (listsDirty_) {
        RebuildDynamicList();
    }
    if (staticDirty_) {
        RebuildStaticGrid();
    }
    for (PhysicsBody* b : kinematicBodies_) {
        const float inv = 1.f / dt;
        // A target becomes the constant velocity that reaches it in exactly this step: from x = 2
        // to x = 3 with dt = 0.02 gives 50 units per second. Contacts then see the same surface
        // speed as for a body moved by velocity.
        b->stepVelocity_ = b->hasMoveTarget_ ? (b->targetPosition_ - b->position_) * inv : b->velocity_;
        b->stepAngularVelocity_ =
            b->hasRotateTarget_ ? (b->targetAngle_ - b->angle_) * inv : b->angularVelocity_;
        if (!b->simulated_) {
            b->stepVelocity_ = {};
            b->stepAngularVelocity_ = 0.f;
        }
        // Takes the target itself rather than position plus velocity times dt, which could miss it
        // by rounding. Step makes the same choice when it moves the body, so stepEnd_ matches the
        // pose it ends in.
        const Vec2 endPos = b->hasMoveTarget_ ? b->targetPosition_ : b->position_ + b->stepVelocity_ * dt;
        const float endAngle =
            b->hasRotateTarget_ ? b->targetAngle_ : b->angle_ + b->stepAngularVelocity_ * dt;
        const Rot2 endRot(endAngle);
        for (PhysicsCollider* c : b->colliders_) {
            c->stepEnd_ = c->local_.Transformed(endPos, endRot);
            c->sweptBounds_ = c->bounds_.Union(c->stepEnd_.Bounds());
            // Start and end boxes together cover a pure translation but not a turn: a rod spun by
            // half a turn starts and ends in the same box, yet points sideways out of it halfway.
            if (b->stepAngularVelocity_ != 0.f) {
                // Spinning: the shape stays within its reach around the moving centre.
                const float reach = c->world_.ReachFrom(b->position_);
                const Aabb a{b->position_ - Vec2{reach, reach}, b->position_ + Vec2{reach, reach}};
                const Aabb e{endPos - Vec2{reach, reach}, endPos + Vec2{reach, reach}};
                c->sweptBounds_ = c->sweptBounds_.Union(a).Union(e);
            }
        }
    }
    RebuildMovingGrid(true);
}

// Brings lists and grids up to date before a query. The moving grid is left stale by each step, so
// the first query afterwards rebuilds it with current bounds; later queries reuse it until
// something changes.
void PhysicsWorld::PrepareQueries() {
    Purge();
    if (listsDirty_) {
        RebuildDynamicList();
    }
    if (staticDirty_) {
        RebuildStaticGrid();
    }
    if (movingDirty_) {
        RebuildMovingGrid(false);
    }
}

void PhysicsWorld::Step(float dt) {
    if (dispatching_ || inStep_) {
        throw std::logic_error("PhysicsWorld::Step called from inside a contact callback");
    }
    // Zero, negative, infinite and NaN steps do nothing at all: no motion and no events.
    if (!(dt > 0.f) || !std::isfinite(dt)) {
        return;
    }
    PrepareStep(dt);
    inStep_ = true;
    stepTime_ = dt;
    ++stepCount_;
    events_.clear();

    // Must come before the kinematic loop, because the sweeps read each kinematic body's start
    // pose from position_ and world_.
    for (PhysicsBody* b : dynamicBodies_) {
        AdvanceBody(b, dt);
    }
    for (PhysicsBody* b : kinematicBodies_) {
        if (!b->simulated_) {
            continue;
        }
        b->position_ = b->hasMoveTarget_ ? b->targetPosition_ : b->position_ + b->stepVelocity_ * dt;
        b->angle_ = b->hasRotateTarget_ ? b->targetAngle_ : b->angle_ + b->stepAngularVelocity_ * dt;
        // Targets last for one step; after that the body follows its velocity again unless a new
        // target is set.
        b->hasMoveTarget_ = b->hasRotateTarget_ = false;
        for (PhysicsCollider* c : b->colliders_) {
            c->UpdateWorldShape();
        }
    }
    movingDirty_ = true;
    inStep_ = false;
    Dispatch();
    Purge();
}

// Dynamic bodies do not collide with each other, nor a body with its own colliders. Layers decide
// the rest.
bool PhysicsWorld::Touches(const PhysicsCollider* ball, const PhysicsCollider* other) const {
    return other->active_ && other->body_ != ball->body_ && other->body_->type_ != BodyType::Dynamic &&
           matrix_.ShouldCollide(ball->layer_, other->layer_);
}

// Queues the event instead of calling the listener, so callbacks never run while bodies are half
// moved. Touch records are kept by the callers whether or not a listener is set.
void PhysicsWorld::Emit(ContactEventType type, PhysicsCollider* ball, PhysicsCollider* other, Vec2 point,
                        Vec2 normal, Vec2 relativeVelocity, float time) {
    if (!listener_) {
        return;
    }
    events_.push_back({type, ball, other, point, normal, relativeVelocity, time});
}

// Ends every touch at time 0 for a body that no longer takes part in contacts. The body's position
// stands in for a contact point and the normal is zero. With no collider to name in an event, the
// touches are dropped silently.
void PhysicsWorld::ReleaseTouches(PhysicsBody* body, PhysicsCollider* ball) {
    for (const PhysicsBody::Touch& t : body->touches_) {
        PhysicsCollider* other = FindCollider(t.other);
        if (other != nullptr && ball != nullptr) {
            Emit(t.trigger ? ContactEventType::TriggerExit : ContactEventType::CollisionExit, ball, other,
                 body->position_, {}, {}, 0.f);
        }
    }
    body->touches_.clear();
}

void PhysicsWorld::ValidateTouches(PhysicsBody* body, PhysicsCollider* ball) {
    auto& touches = body->touches_;
    std::size_t keep = 0;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const PhysicsBody::Touch t = touches[i];
        PhysicsCollider* other = FindCollider(t.other);
        if (other == nullptr) {
            continue;  // destroyed: nobody left to tell
        }
        const bool trigger = other->trigger_ || ball->trigger_;
        // Layers, the enabled state or trigger flags may have changed since the last step. A solid
        // wall turned into a trigger ends here with CollisionExit, and the sweep can then report
        // TriggerEnter for the same pair.
        if (!Touches(ball, other) || trigger != t.trigger) {
            Emit(t.trigger ? ContactEventType::TriggerExit : ContactEventType::CollisionExit, ball, other,
                 ball->world_.center, {}, {}, 0.f);
            continue;
        }
        touches[keep++] = t;
    }
    touches.resize(keep);
}

void PhysicsWorld::Collide(PhysicsBody* body, PhysicsCollider* ball, PhysicsCollider* other, Vec2 center,
                           Vec2 normal, Vec2 surfaceVelocity, Vec2& velocity, float time) {
    // The response is worked out relative to the surface, then its velocity is added back, which
    // is how a moving shape passes on speed. A ball at rest met by a surface moving at 2 along the
    // normal with bounce 1 has vrel -2, bounces to +2 and leaves at 4.
    const Vec2 vrel = velocity - surfaceVelocity;
    // One bouncy collider is enough, as the larger value wins; the clamp stops a bounce from
    // adding relative speed.
    const float bounce =
        std::clamp(std::max(ball->material_.bounciness, other->material_.bounciness), 0.f, 1.f);
    // The product is zero when either side is frictionless. Negative values are raised to zero so
    // the square root stays defined.
    const float friction =
        std::sqrt(std::max(ball->material_.friction, 0.f) * std::max(other->material_.friction, 0.f));
    velocity = surfaceVelocity + Respond(vrel, normal, bounce, friction);
    const bool separating = Dot(velocity - surfaceVelocity, normal) > kSeparatingSpeed;
    const Vec2 point = center - normal * ball->local_.radius;

    auto& touches = body->touches_;
    auto it = std::find_if(touches.begin(), touches.end(),
                           [&](const PhysicsBody::Touch& t) { return t.other == other->id_; });
    // A new contact that bounces away reports enter and exit at the same time and leaves no
    // record. One that stays is recorded without an exit, and a repeated contact reports nothing
    // until it separates, so a resting ball does not send an enter each step.
    if (it == touches.end()) {
        Emit(ContactEventType::CollisionEnter, ball, other, point, normal, vrel, time);
        if (separating) {
            Emit(ContactEventType::CollisionExit, ball, other, point, normal, vrel, time);
        } else {
            touches.push_back({other->id_, false, true, static_cast<std::uint32_t>(stepCount_)});
        }
    } else if (separating) {
        Emit(ContactEventType::CollisionExit, ball, other, point, normal, vrel, time);
        touches.erase(it);
    } else {
        it->visitedStep = static_cast<std::uint32_t>(stepCount_);
    }
}

// Handles one trigger over the path piece from a to b, travelled between ta and tb. A forward
// sweep finds the entry and a backward sweep the exit, so a trigger crossed entirely within one
// step still reports both. The ball's velocity is not changed.
void PhysicsWorld::TouchTrigger(PhysicsBody* body, PhysicsCollider* ball, PhysicsCollider* other, Vec2 a,
                                Vec2 b, float ta, float tb) {
    const float r = ball->local_.radius;
    PhysicsBody* ob = other->body_;
    const Candidate cand{
        other, ob,
        ob->type_ == BodyType::Kinematic && (ob->stepVelocity_ != Vec2{} || ob->stepAngularVelocity_ != 0.f)};
    auto& touches = body->touches_;
    auto it = std::find_if(touches.begin(), touches.end(),
                           [&](const PhysicsBody::Touch& t) { return t.other == other->id_; });
    bool in = it != touches.end();

    const SweepResult fwd = cand.Sweep(a, b, ta, tb, r);
    // Touching the edge exactly at the start counts as inside, so a touch carried over from the
    // previous piece is not ended and entered again.
    const bool insideAtStart =
        fwd.kind == SweepResult::Kind::Inside || (fwd.kind == SweepResult::Kind::Hit && fwd.fraction == 0.f);
    // The velocity comes from the path piece itself; a piece of zero duration gives zero instead
    // of dividing by zero.
    const Vec2 vel = (tb > ta) ? (b - a) * (1.f / (tb - ta)) : Vec2{};
    const Vec2 vrel = vel - cand.SurfaceVelocity(a, ta);
    // The record says inside but the sweep starts outside: the ball or the trigger was moved in
    // between, so the old touch ends now. The same piece may still enter again below.
    if (in && !insideAtStart) {
        Emit(ContactEventType::TriggerExit, ball, other, a - fwd.normal * r, fwd.normal, vrel, ta);
        touches.erase(it);
        in = false;
    }
    if (fwd.kind == SweepResult::Kind::Miss) {
        return;
    }
    const float enterFrac = fwd.kind == SweepResult::Kind::Hit ? fwd.fraction : 0.f;
    if (!in) {
        const float te = ta + enterFrac * (tb - ta);
        const Vec2 pos = a + (b - a) * enterFrac;
        Emit(ContactEventType::TriggerEnter, ball, other, pos - fwd.normal * r, fwd.normal, vrel, te);
        touches.push_back({other->id_, true, false, static_cast<std::uint32_t>(stepCount_)});
        it = touches.end() - 1;
    }
    // Tells FinishBody that this touch was settled during the step and needs no further overlap
    // test.
    it->visitedStep = static_cast<std::uint32_t>(stepCount_);
    const SweepResult rev = cand.Sweep(b, a, tb, ta, r);
    if (rev.kind == SweepResult::Kind::Hit) {
        // The fraction is counted from b, so it is turned round. If the ball overlaps the trigger
        // between 0.4 and 0.6 of the piece, the backward sweep hits at 0.4 and the exit is at 0.6.
        // A ball ending inside gives no backward hit and keeps its touch.
        const float exitFrac = 1.f - rev.fraction;
        // On a grazing pass rounding can put the exit before the entry. The touch is then kept and
        // ended by a later check, so an exit is not timed before its enter.
        if (exitFrac >= enterFrac) {
            const Vec2 pos = a + (b - a) * exitFrac;
            Emit(ContactEventType::TriggerExit, ball, other, pos - rev.normal * r, rev.normal, vrel,
                 ta + exitFrac * (tb - ta));
            touches.erase(it);
        }
    }
}

void PhysicsWorld::AdvanceBody(PhysicsBody* body, float dt) {
    PhysicsCollider* ball = body->ball_;
    if (!body->simulated_) {
        // An event must name a collider, so the first one serves when the body has no ball. Pose
        // and velocity are left untouched.
        ReleaseTouches(body,
                       ball != nullptr ? ball : (body->colliders_.empty() ? nullptr : body->colliders_[0]));
        return;
    }
    Vec2 velocity = body->velocity_ + settings_.gravity * (body->gravityScale_ * dt);
    // Without a ball there is nothing to sweep: the body moves freely through everything.
    if (ball == nullptr) {
        ReleaseTouches(body, body->colliders_.empty() ? nullptr : body->colliders_[0]);
        const Vec2 position = body->position_;
        const float angle = body->angle_;
        body->velocity_ = velocity;
        body->position_ += velocity * dt;
        body->angle_ += body->angularVelocity_ * dt;
        // A body at rest (a ball waiting with its collider off) keeps its shapes as they are.
        if (std::memcmp(&position, &body->position_, sizeof position) != 0 ||
            std::memcmp(&angle, &body->angle_, sizeof angle) != 0) {
            for (PhysicsCollider* c : body->colliders_) {
                c->UpdateWorldShape();
            }
        }
        return;
    }
    // Runs before the sweep so that a touch of the wrong kind is gone before Collide or
    // TouchTrigger looks the pair up.
    ValidateTouches(body, ball);

    const float r = ball->local_.radius;
    // Taken once from the start angle and subtracted again at the end, so the body's own spin does
    // not bend the ball's path within the step.
    const Vec2 offset =
        ball->local_.center == Vec2{} ? Vec2{} : Rot2(body->angle_).Apply(ball->local_.center);
    Vec2 c = body->position_ + offset;
    float t = 0.f;
    int contacts = 0;
    // Each pass sweeps the time left up to the first solid contact, responds, and goes on with the
    // new velocity. With dt = 0.02 and a hit at fraction 0.25, t becomes 0.005 and 0.015 remains.
    // When the contact limit is reached, the remaining motion is dropped.
    while (contacts < settings_.maxContactsPerStep) {
        const float rem = dt - t;
        if (!(rem > 0.f)) {
            break;
        }
        const Vec2 d = velocity * rem;
        const Vec2 end = c + d;
        const Aabb box = SegmentBox(c, end, r);
        // A collider can lie in several grid cells; the stamp makes each pass handle it once.
        // Every pass needs a new stamp because the same collider may be hit again after a bounce.
        const std::uint32_t q = ++queryStamp_;
        triggerScratch_.clear();

        // Sweep fractions run from 0 to 1, so 2 means nothing found and any hit beats it.
        float bestFrac = 2.f;
        Vec2 bestNormal;
        Candidate best{nullptr, nullptr, false};
        float deepest = 0.f;
        Vec2 deepNormal;
        Candidate deep{nullptr, nullptr, false};

        auto visit = [&](std::uint32_t idx, bool movingGrid) {
            std::uint32_t& stamp = stamps_[idx];
            if (stamp == q) {
                return;
            }
            stamp = q;
            PhysicsCollider* k = colliders_[idx].get();
            // Grid colliders belong to static and kinematic bodies only.
            if (!k->active_ || !matrix_.ShouldCollide(ball->layer_, k->layer_)) {
                return;
            }
            PhysicsBody* kb = k->body_;
            const bool moving =
                movingGrid && (kb->stepVelocity_ != Vec2{} || kb->stepAngularVelocity_ != 0.f);
            // Triggers wait until the nearest solid hit is known; tested now against the full
            // path, one behind a wall would be reported as entered.
            if (k->trigger_ || ball->trigger_) {
                triggerScratch_.push_back(k);
                return;
            }
            const Candidate cand{k, kb, moving};
            const SweepResult res = cand.Sweep(c, end, t, dt, r);
            if (res.kind == SweepResult::Kind::Inside) {
                // Separation is negative when overlapping, so the smallest value is the deepest
                // overlap, and that one is resolved first.
                if (deep.collider == nullptr || res.separation < deepest) {
                    deep = cand;
                    deepest = res.separation;
                    deepNormal = res.normal;
                }
            } else if (res.kind == SweepResult::Kind::Hit && res.fraction < bestFrac) {
                best = cand;
                bestFrac = res.fraction;
                bestNormal = res.normal;
            }
        };
        staticGrid_.Query(box, [&](std::uint32_t idx) { visit(idx, false); });
        movingGrid_.Query(box, [&](std::uint32_t idx) { visit(idx, true); });

        // An overlap takes precedence over any hit further along. A deepest value of -0.3 moves
        // the ball 0.3 plus the skin along the normal, and the next pass sweeps again from there.
        if (deep.collider != nullptr) {
            // Started overlapping (a shape appeared or moved onto the ball): push out, then bounce.
            c += deepNormal * (-deepest + kContactSkin);
            const Vec2 vs = deep.SurfaceVelocity(c, t);
            Collide(body, ball, const_cast<PhysicsCollider*>(deep.collider), c, deepNormal, vs, velocity, t);
            // Time does not advance here, so this count is what ends the loop when two shapes keep
            // pushing the ball into each other.
            ++contacts;
            continue;
        }
        const float tHit = best.collider != nullptr ? t + bestFrac * rem : dt;
        const Vec2 segEnd = best.collider != nullptr ? c + d * bestFrac : end;
        // Only the piece really travelled is tested. Trigger events are queued before the
        // collision at its end, and so come first when their times are equal.
        for (PhysicsCollider* k : triggerScratch_) {
            TouchTrigger(body, ball, k, c, segEnd, t, tHit);
        }
        c = segEnd;
        t = tHit;
        if (best.collider == nullptr) {
            break;
        }
        const Vec2 vs = best.SurfaceVelocity(c, t);
        Collide(body, ball, const_cast<PhysicsCollider*>(best.collider), c, bestNormal, vs, velocity, t);
        // Lifts the ball slightly off the surface so the next sweep does not start in contact.
        // Done after Collide, which needs the exact centre to place the contact point.
        c += bestNormal * kContactSkin;
        ++contacts;
    }
    // May still change c and velocity, so it has to run before they are stored in the body.
    FinishBody(body, ball, c, velocity, dt);
    body->position_ = c - offset;
    body->angle_ += body->angularVelocity_ * dt;
    body->velocity_ = velocity;
    if (body->colliders_.size() == 1 && body->angularVelocity_ == 0.f) {
        ball->MoveCircleTo(c);  // the common ball: no trigonometry needed
    } else {
        for (PhysicsCollider* col : body->colliders_) {
            col->UpdateWorldShape();
        }
    }
}

void PhysicsWorld::FinishBody(PhysicsBody* body, PhysicsCollider* ball, Vec2& c, Vec2& velocity, float dt) {
    const float r = ball->local_.radius;
    // Moving shapes end the step where the sweep only approximated them: push the ball clear of their
    // final pose so it never rests inside.
    if (!movingGrid_.Empty()) {
        const std::uint32_t q = ++queryStamp_;
        movingGrid_.Query(Aabb{c, c}.Expanded(r), [&](std::uint32_t idx) {
            if (stamps_[idx] == q) {
                return;
            }
            stamps_[idx] = q;
            PhysicsCollider* k = colliders_[idx].get();
            if (!Touches(ball, k) || k->trigger_ || ball->trigger_) {
                return;
            }
            // Tests against stepEnd_, because world_ still holds the start pose until Step moves
            // the kinematic bodies.
            const SeparationResult sep = CircleSeparation(k->stepEnd_, c, r);
            if (sep.separation < 0.f) {
                c += sep.normal * (-sep.separation + kContactSkin);
                const PhysicsBody* kb = k->body_;
                // The centre at the end of the step, to match the time dt given to Collide.
                const Vec2 center = kb->position_ + kb->stepVelocity_ * dt;
                const Vec2 vs = kb->stepVelocity_ + Perp(c - center) * kb->stepAngularVelocity_;
                Collide(body, ball, k, c, sep.normal, vs, velocity, dt);
            }
        });
    }
    // Touches not renewed during the step end once the ball is clear of the other shape.
    auto& touches = body->touches_;
    const auto step = static_cast<std::uint32_t>(stepCount_);
    std::size_t keep = 0;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const PhysicsBody::Touch t = touches[i];
        PhysicsCollider* other = FindCollider(t.other);
        if (other == nullptr) {
            continue;
        }
        // TouchTrigger has already decided whether this one ended, so it stays.
        if (t.trigger && t.visitedStep == step) {
            touches[keep++] = t;
            continue;
        }
        const bool movingShape = other->body_->type_ == BodyType::Kinematic;
        const SeparationResult sep = CircleSeparation(movingShape ? other->stepEnd_ : other->world_, c, r);
        // Each contact leaves the ball one skin away from the surface, so a solid touch tolerates
        // a gap of up to four skins; with none, a resting ball would exit and enter over and over.
        // A trigger ends as soon as the overlap does.
        const bool still = t.trigger ? sep.separation < 0.f : sep.separation <= 4.f * kContactSkin;
        if (still) {
            touches[keep++] = t;
            continue;
        }
        Emit(t.trigger ? ContactEventType::TriggerExit : ContactEventType::CollisionExit, ball, other,
             sep.point, sep.normal, velocity, dt);
    }
    touches.resize(keep);
}

void PhysicsWorld::Dispatch() {
    if (events_.empty()) {
        return;
    }
    // Time order; events of one time keep the order they were found in (body by body, in id order).
    eventKeys_.resize(events_.size());
    for (std::size_t i = 0; i < events_.size(); ++i) {
        // Time goes in the high half and the event's index in the low half, so one integer
        // comparison orders by time and then by finding order, and the event can be found again
        // from its key.
        eventKeys_[i] = (std::uint64_t{TimeKey(events_[i].time)} << 32) | i;
    }
    SortEventKeys(eventKeys_, eventScratch_, eventBuckets_);
    // While set, destroy calls only mark their objects and Step throws.
    dispatching_ = true;
    std::exception_ptr first;
    for (const std::uint64_t key : eventKeys_) {
        // The cast keeps the low half of the key, which is the event's index.
        const ContactEvent& e = events_[static_cast<std::uint32_t>(key)];
        // Nothing an event names was destroyed before the callbacks began: check only once one was.
        if (pendingPurge_ && (e.collider->destroyed_ || e.other->destroyed_)) {
            continue;
        }
        // A throwing listener does not stop the other events from being delivered. The first
        // exception is kept and rethrown after the flag, the queue and pending removals have been
        // dealt with; later ones are dropped.
        try {
            listener_(e);
        } catch (...) {
            if (!first) {
                first = std::current_exception();
            }
        }
    }
    dispatching_ = false;
    events_.clear();
    Purge();
    if (first) {
        std::rethrow_exception(first);
    }
}

// Calls f once for each active collider whose current bounds overlap the box. Static and kinematic
// colliders come from the grids; dynamic ones are in neither, so all of them are walked.
template <class F>
void PhysicsWorld::VisitQueryCandidates(const Aabb& box, F&& f) {
    PrepareQueries();
    const std::uint32_t q = ++queryStamp_;
    auto visit = [&](std::uint32_t idx) {
        if (stamps_[idx] == q) {
            return;
        }
        stamps_[idx] = q;
        PhysicsCollider* k = colliders_[idx].get();
        // Grid cells are coarser than the bounds and dynamic colliders arrive unfiltered, so the
        // box is tested here for all of them.
        if (k->active_ && box.Overlaps(k->bounds_)) {
            f(k);
        }
    };
    staticGrid_.Query(box, visit);
    movingGrid_.Query(box, visit);
    for (PhysicsBody* b : dynamicBodies_) {
        for (PhysicsCollider* k : b->colliders_) {
            visit(k->index_);
        }
    }
}

// Shared by rays and circles: a ray is a circle of radius 0, whose contact point equals its
// centroid. Returns an empty hit for a zero direction or for a negative or NaN length or radius.
RaycastHit PhysicsWorld::Cast(Vec2 origin, float radius, Vec2 direction, float maxDistance,
                              const QueryFilter& filter) {
    RaycastHit hit;
    const Vec2 dir = Normalize(direction);
    if (dir == Vec2{} || !(maxDistance >= 0.f) || !(radius >= 0.f)) {
        return hit;
    }
    // An endless cast gets a large finite length, as an infinite end point would make the search
    // box and the sweep unusable.
    const float length = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    const Vec2 d = dir * length;
    float bestFrac = 2.f;
    Vec2 bestNormal;
    PhysicsCollider* best = nullptr;
    VisitQueryCandidates(SegmentBox(origin, origin + d, radius), [&](PhysicsCollider* k) {
        // Masking the shift keeps it defined for layers outside 0 to 31, which the following range
        // tests then reject.
        if (k == filter.ignore || !((filter.layerMask >> (k->layer_ & 31)) & 1u) || k->layer_ < 0 ||
            k->layer_ >= CollisionMatrix::kLayerCount || (k->trigger_ && !filter.hitTriggers)) {
            return;
        }
        const SweepResult res = SweepCircle(k->world_, origin, d, radius);
        if (res.kind == SweepResult::Kind::Inside) {
            // Starting inside gives distance 0 and a normal facing back along the cast. Among
            // several such colliders the first one visited is kept, and no later hit can replace
            // it.
            if (filter.startInColliders && 0.f < bestFrac) {
                best = k;
                bestFrac = 0.f;
                bestNormal = -dir;
            }
        } else if (res.kind == SweepResult::Kind::Hit && res.fraction < bestFrac) {
            best = k;
            bestFrac = res.fraction;
            bestNormal = res.normal;
        }
    });
    if (best == nullptr) {
        return hit;
    }
    hit.collider = best;
    hit.fraction = bestFrac;
    hit.distance = bestFrac * length;
    hit.normal = bestNormal;
    hit.centroid = origin + d * bestFrac;
    hit.point = hit.centroid - bestNormal * radius;
    if (maxDistance > 0.f && std::isfinite(maxDistance)) {
        // Expresses the fraction in terms of the caller's distance; for an endless cast it stays
        // relative to the substitute length.
        hit.fraction = hit.distance / maxDistance;
    }
    return hit;
}

RaycastHit PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float maxDistance, const QueryFilter& filter) {
    return Cast(origin, 0.f, direction, maxDistance, filter);
}

RaycastHit PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float maxDistance,
                                    const QueryFilter& filter) {
    return Cast(origin, radius, direction, maxDistance, filter);
}

std::vector<PhysicsCollider*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius,
                                                             const QueryFilter& filter) {
    std::vector<PhysicsCollider*> out;
    if (!(radius >= 0.f)) {
        return out;
    }
    VisitQueryCandidates(Aabb{center, center}.Expanded(radius), [&](PhysicsCollider* k) {
        // The range tests come before the shift so that it is never made by a negative or too
        // large layer.
        if (k == filter.ignore || k->layer_ < 0 || k->layer_ >= CollisionMatrix::kLayerCount ||
            !((filter.layerMask >> k->layer_) & 1u) || (k->trigger_ && !filter.hitTriggers)) {
            return;
        }
        // Strictly negative, so a collider that merely touches the circle is not reported.
        if (CircleSeparation(k->world_, center, radius).separation < 0.f) {
            out.push_back(k);
        }
    });
    // Sorting by id makes the result independent of how the grid happens to visit its cells.
    std::sort(out.begin(), out.end(),
              [](const PhysicsCollider* a, const PhysicsCollider* b) { return a->id_ < b->id_; });
    return out;
}

PhysicsCollider* PhysicsWorld::OverlapCircle(Vec2 center, float radius, const QueryFilter& filter) {
    // The list is sorted, so this is the overlapping collider with the lowest id.
    const auto all = OverlapCircleAll(center, radius, filter);
    return all.empty() ? nullptr : all.front();
}

CastPath PhysicsWorld::TraceCircle(Vec2 origin, float radius, Vec2 direction, float maxDistance,
                                   int maxBounces, const QueryFilter& filter) {
    CastPath path;
    Vec2 dir = Normalize(direction);
    if (dir == Vec2{} || !(maxDistance > 0.f)) {
        return path;
    }
    path.points.push_back(origin);
    float left = maxDistance;
    Vec2 p = origin;
    for (int bounce = 0;; ++bounce) {
        const RaycastHit hit = CircleCast(p, radius, dir, left, filter);
        // Nothing in the way: the path ends after the length that is left.
        if (!hit) {
            p = p + dir * left;
            path.points.push_back(p);
            path.length += left;
            break;
        }
        path.points.push_back(hit.centroid);
        path.hits.push_back(hit);
        path.length += hit.distance;
        left -= hit.distance;
        // The limit is checked after the hit is stored, so maxBounces = 2 can yield three hits,
        // the last one without a reflection. With 0 the path ends at the first hit.
        if (bounce >= maxBounces || !(left > 0.f)) {
            break;
        }
        // Mirrors the direction about the surface: (0.6,-0.8) on a normal of (0,1) becomes
        // (0.6,0.8). Normalizing again keeps rounding from building up over many bounces.
        dir = Normalize(dir - hit.normal * (2.f * Dot(dir, hit.normal)));
        // Starts the next cast just off the surface so it does not hit the same place at once.
        // This small shift is not counted in the path length.
        p = hit.centroid + hit.normal * kContactSkin;
    }
    return path;
}

// Hashes the id, pose and velocity of each live body in id order, so two runs can be compared by
// one number. It works on exact bits, so the smallest rounding difference changes it. Colliders,
// touches and pending targets are not included.
std::uint64_t PhysicsWorld::StateHash() const {
    std::uint64_t h = 1469598103934665603ull;
    for (const auto& b : bodies_) {
        if (b->destroyed_) {
            continue;
        }
        const std::uint32_t id = b->id_;
        HashBits(h, &id, sizeof id);
        HashBits(h, &b->position_, sizeof b->position_);
        HashBits(h, &b->angle_, sizeof b->angle_);
        HashBits(h, &b->velocity_, sizeof b->velocity_);
        HashBits(h, &b->angularVelocity_, sizeof b->angularVelocity_);
    }
    return h;
}

}  // namespace engine
