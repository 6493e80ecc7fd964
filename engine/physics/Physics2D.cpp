#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

Vector2 ToVector2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 ToVec2(Vector2 v) {
    return {v.x, v.y};
}

}  // namespace

Physics2D::Physics2D(Engine& engine) : engine_(engine), world_(std::make_unique<PhysicsWorld>()) {
    world_->SetContactListener([this](const ContactEvent& e) { Route(e); });
}

Physics2D::~Physics2D() {
    for (Collider2D* c : colliders_) {
        c->handle_ = nullptr;
        c->ownBody_ = nullptr;
        c->physics_ = nullptr;
    }
    for (const BodyEntry& entry : bodies_) {
        entry.rigidbody->body_ = nullptr;
        entry.rigidbody->physics_ = nullptr;
    }
}

Physics2D& Physics2D::Get() {
    return Engine::Get().GetSystem<Physics2D>();
}

Vector2 Physics2D::gravity() const {
    return ToVector2(world_->Settings().gravity);
}
void Physics2D::setGravity(Vector2 gravity) {
    world_->SetGravity(ToVec2(gravity));
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    world_->Matrix().SetCollision(layerA, layerB, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !world_->Matrix().ShouldCollide(layerA, layerB);
}

void Physics2D::Register(Collider2D* collider) {
    if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end()) {
        colliders_.push_back(collider);
    }
}
void Physics2D::Unregister(Collider2D* collider) {
    std::erase(colliders_, collider);
    if (collider == routedA_) {
        routedA_ = nullptr;
    }
    if (collider == routedB_) {
        routedB_ = nullptr;
    }
}
void Physics2D::Register(Rigidbody2D* body) {
    const auto same = [body](const BodyEntry& entry) { return entry.rigidbody == body; };
    if (std::find_if(bodies_.begin(), bodies_.end(), same) == bodies_.end()) {
        // Registered once its world body exists, at the pose just read from the transform.
        bodies_.push_back({body, body->ownTransform_, body->body_, body->ownTransform_->changeCount()});
        ++bodyGeneration_;
    }
}
void Physics2D::Unregister(Rigidbody2D* body) {
    std::erase_if(bodies_, [body](const BodyEntry& entry) { return entry.rigidbody == body; });
    ++bodyGeneration_;
}

void Physics2D::SyncCollider(Collider2D* c, bool steady) {
    c->synced_ = false;
    if (!c->isActiveAndEnabled()) {
        if (c->handle_ != nullptr) {
            c->handle_->SetEnabled(false);
        }
        // Nothing to follow until OnEnable syncs it again.
        c->synced_ = true;
        c->syncedChanges_ = c->ownTransform_->changeCount();
        return;
    }
    const Transform* t = c->ownTransform_;
    // The object's first body, which costs a cast per component to look up. Components are only ever
    // appended, so the one found before stays first for as long as it is alive. None found before
    // stays none while the collider stays active and no body wakes or goes: on an active object a new
    // body wakes as it is added.
    Rigidbody2D* rb = nullptr;
    if (c->rigidbody_ != nullptr && c->rigidbody_->isActiveAndEnabled()) {
        rb = c->rigidbody_;
    } else if (!steady || c->rigidbody_ != nullptr || c->bodyCheckedAt_ != bodyGeneration_) {
        rb = c->gameObject()->GetComponent<Rigidbody2D>();
    }
    c->bodyCheckedAt_ = bodyGeneration_;
    if (rb != c->rigidbody_) {
        c->Release();
        c->rigidbody_ = rb;
    }
    // A collider on a body needs only the scale; a static one its whole pose, in one walk.
    const bool needsPose = c->ownBody_ != nullptr || c->handle_ == nullptr;
    const Transform::WorldPose pose =
        needsPose ? t->worldPose() : Transform::WorldPose{{}, {}, t->lossyScale()};
    const Vector3 ls = pose.lossyScale;
    const Vector2 scale{ls.x, ls.y};
    if (c->handle_ == nullptr || c->shapeDirty_ || !(scale == c->builtScale_)) {
        ShapeGeometry g;
        if (!c->BuildShape(scale, g)) {
            // A shape with no extent touches nothing; it is tried again when it changes.
            if (c->handle_ != nullptr) {
                c->handle_->SetEnabled(false);
            }
            return;
        }
        if (c->handle_ == nullptr) {
            PhysicsBody* body = rb != nullptr ? rb->body() : nullptr;
            if (body == nullptr) {
                const Vector3 p = pose.position;
                c->ownBody_ =
                    world_->CreateBody(BodyType::Static, {p.x, p.y}, pose.eulerAngles.z * kDegToRad);
                c->lastPosition_ = p;
                c->lastAngle_ = pose.eulerAngles.z;
                body = c->ownBody_;
            }
            c->handle_ = world_->CreateShape(body, g);
            if (c->handle_ == nullptr) {
                return;
            }
            c->handle_->SetUserData(c);
            c->handle_->SetTrigger(c->isTrigger_);
            c->handle_->SetMaterial(c->material_);
        } else {
            c->handle_->SetShape(g);
        }
        c->builtScale_ = scale;
        c->shapeDirty_ = false;
    }
    c->handle_->SetLayer(c->gameObject()->layer());
    c->handle_->SetEnabled(true);
    if (c->ownBody_ != nullptr) {
        const Vector3 p = pose.position;
        const float angle = pose.eulerAngles.z;
        if (!(p.x == c->lastPosition_.x && p.y == c->lastPosition_.y) || angle != c->lastAngle_) {
            c->ownBody_->SetPose({p.x, p.y}, angle * kDegToRad);
            c->lastPosition_ = p;
            c->lastAngle_ = angle;
        }
    }
    c->synced_ = true;
    c->syncedChanges_ = t->changeCount();
}

bool Physics2D::Unmoved(Collider2D* c) {
    const std::uint32_t now = c->ownTransform_->changeCount();
    if (now == c->syncedChanges_) {
        return true;
    }
    // Moved only by its own body's last step: a shape on a body lies in the body's frame, which
    // the world moved itself.
    const Rigidbody2D* rb = c->rigidbody_;
    if (c->ownBody_ == nullptr && rb != nullptr && rb->writebackFrom_ == c->syncedChanges_ &&
        rb->writebackTo_ == now) {
        c->syncedChanges_ = now;
        return true;
    }
    return false;
}

void Physics2D::SyncTransforms() {
    for (BodyEntry& entry : bodies_) {
        const Transform* t = entry.transform;
        Rigidbody2D* b = entry.rigidbody;
        if (t->changeCount() == entry.writtenChanges || !b->gameObject()->activeInHierarchy()) {
            continue;  // still where it was written, or not followed while inactive
        }
        const Transform::WorldPose pose = t->worldPose();
        const Vector3 p = pose.position;
        const float angle = pose.eulerAngles.z;
        const bool moved = !(p.x == b->writtenPosition_.x && p.y == b->writtenPosition_.y);
        const bool turned = angle != b->writtenAngle_;
        if (moved || turned) {
            if (b->type_ == BodyType::Kinematic) {
                // A tweened brick: swept from its last pose to the new one during the next step.
                if (moved) {
                    b->body_->MovePosition({p.x, p.y});
                }
                if (turned) {
                    b->body_->MoveRotation(angle * kDegToRad);
                }
            } else {
                b->body_->SetPose({p.x, p.y}, angle * kDegToRad);
            }
            b->writtenPosition_ = p;
            b->writtenAngle_ = angle;
        }
        entry.writtenChanges = t->changeCount();
    }
    // A new or departed body, or a layer changed anywhere, and every collider looks again; otherwise
    // only those whose transform moved or whose shape changed.
    const bool all = bodyGeneration_ != syncedGeneration_ || engine_.layerChanges() != syncedLayerChanges_;
    syncedGeneration_ = bodyGeneration_;
    syncedLayerChanges_ = engine_.layerChanges();
    // Registration order; a collider may register more while syncing (none do), so index.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (!all && c->synced_ && Unmoved(c)) {
            continue;
        }
        SyncCollider(c, true);
    }
}

void Physics2D::OnFixedStep(float dt) {
    SyncTransforms();
    world_->Step(dt);
    for (BodyEntry& entry : bodies_) {
        PhysicsBody* body = entry.body;
        if (body->Type() == BodyType::Static || !body->Simulated()) {
            continue;
        }
        Rigidbody2D* b = entry.rigidbody;
        Transform* t = entry.transform;
        // Field by field, here and below: the transform stores its pose a float at a time, and a
        // wider load straight after would wait for those stores.
        const Transform::WorldPose& world = t->worldPose();
        const std::uint32_t from = t->changeCount();
        const float oldX = world.position.x;
        const float oldY = world.position.y;
        const float oldZ = world.position.z;
        const Vec2 at = body->Position();
        const float angle = body->Angle() * kRadToDeg;
        const bool moved = !(at.x == oldX && at.y == oldY);
        const bool turned = world.eulerAngles.z != angle;
        if (moved || turned) {
            // A position set leaves the angles be.
            const Vector3 e{world.eulerAngles.x, world.eulerAngles.y, angle};
            if (moved) {
                t->setPosition({at.x, at.y, oldZ});
            }
            if (turned) {
                t->setEulerAngles(e);
            }
            // Read back what the transform holds, so rounding in the hierarchy is not taken for a move.
            const Transform::WorldPose& after = t->worldPose();
            b->writtenPosition_.x = after.position.x;
            b->writtenPosition_.y = after.position.y;
            b->writtenPosition_.z = after.position.z;
            b->writtenAngle_ = after.eulerAngles.z;
        } else {
            b->writtenPosition_ = {oldX, oldY, oldZ};
            b->writtenAngle_ = world.eulerAngles.z;
        }
        entry.writtenChanges = t->changeCount();
        b->writebackFrom_ = from;
        b->writebackTo_ = entry.writtenChanges;
    }
}

void Physics2D::Route(const ContactEvent& e) {
    auto* a = static_cast<Collider2D*>(e.collider->UserData());
    auto* b = static_cast<Collider2D*>(e.other->UserData());
    if (a == nullptr || b == nullptr) {
        return;
    }
    GameObject* objA = a->gameObject();
    GameObject* objB = b->gameObject();
    const bool enter = e.type == ContactEventType::CollisionEnter || e.type == ContactEventType::TriggerEnter;
    std::uint32_t callback = 0;
    switch (e.type) {
        case ContactEventType::CollisionEnter:
            callback = component_callback::kCollisionEnter;
            break;
        case ContactEventType::CollisionExit:
            callback = component_callback::kCollisionExit;
            break;
        case ContactEventType::TriggerEnter:
            callback = component_callback::kTriggerEnter;
            break;
        case ContactEventType::TriggerExit:
            callback = component_callback::kTriggerExit;
            break;
    }
    if (objA->contactReceivers().empty() && objB->contactReceivers().empty()) {
        return;  // nobody on either side listens
    }
    // The two colliders stay named here until a callback destroys one (its OnDestroy unregisters it),
    // without a handle per contact. Each object's receivers are the ones it has before its
    // callbacks: one added by a callback waits for the next contact. A component is freed only with
    // its object (a destroyed component goes at the end of the frame), so while the object's collider
    // lives every receiver taken does too; the walk stops as soon as a callback has destroyed it.
    routedA_ = a;
    routedB_ = b;
    struct Done {
        Physics2D& physics;
        ~Done() { physics.routedA_ = physics.routedB_ = nullptr; }
    } done{*this};
    auto each = [&](GameObject* obj, Collider2D* const& self, auto&& call) {
        const std::size_t count = obj->contactReceivers().size();
        for (std::size_t i = 0; i < count && self != nullptr; ++i) {
            Component* comp = obj->contactReceivers()[i];
            if ((comp->callbacks() & callback) && comp->isActiveAndEnabled()) {
                call(comp);
            }
        }
    };
    if (e.type == ContactEventType::TriggerEnter || e.type == ContactEventType::TriggerExit) {
        auto send = [&](GameObject* obj, Collider2D* const& self, Collider2D* const& other) {
            each(obj, self, [&](Component* comp) {
                Collider2D* o = other;
                if (o == nullptr) {
                    return;
                }
                if (enter) {
                    engine_.Call(comp, "OnTriggerEnter2D", [comp, o] { comp->OnTriggerEnter2D(o); });
                } else {
                    engine_.Call(comp, "OnTriggerExit2D", [comp, o] { comp->OnTriggerExit2D(o); });
                }
            });
        };
        send(objA, routedA_, routedB_);
        if (routedA_ != nullptr) {
            send(objB, routedB_, routedA_);
        }
        return;
    }
    auto fill = [&](Collision2D& c, Collider2D* self, Collider2D* other, float sign) {
        c.collider = self;
        c.otherCollider = other;
        c.rigidbody = self->attachedRigidbody();
        c.otherRigidbody = other->attachedRigidbody();
        c.gameObject = other->gameObject();
        c.relativeVelocity = ToVector2(e.relativeVelocity * sign);
        c.contacts.assign(1, {ToVector2(e.point), ToVector2(e.normal * sign)});
    };
    // The collisions are reused from event to event: no callback can route another (a step inside a
    // contact callback throws). A collision names both colliders: none goes out once either is gone.
    auto send = [&](GameObject* obj, Collider2D* const& self, const Collision2D& col) {
        each(obj, self, [&](Component* comp) {
            if (routedA_ == nullptr || routedB_ == nullptr) {
                return;
            }
            if (enter) {
                engine_.Call(comp, "OnCollisionEnter2D", [comp, &col] { comp->OnCollisionEnter2D(col); });
            } else {
                engine_.Call(comp, "OnCollisionExit2D", [comp, &col] { comp->OnCollisionExit2D(col); });
            }
        });
    };
    fill(collisionA_, a, b, 1.f);
    fill(collisionB_, b, a, -1.f);
    send(objA, routedA_, collisionA_);
    if (routedA_ != nullptr && routedB_ != nullptr) {
        send(objB, routedB_, collisionB_);
    }
}

QueryFilter Physics2D::Filter(int layerMask) const {
    QueryFilter f;
    f.layerMask = static_cast<std::uint32_t>(layerMask);
    f.hitTriggers = queriesHitTriggers;
    f.startInColliders = queriesStartInColliders;
    return f;
}

RaycastHit2D Physics2D::ToHit(const RaycastHit& hit) const {
    RaycastHit2D out;
    if (!hit) {
        return out;
    }
    out.collider = static_cast<Collider2D*>(hit.collider->UserData());
    if (out.collider != nullptr) {
        out.transform = out.collider->transform();
        out.rigidbody = out.collider->attachedRigidbody();
    }
    out.point = ToVector2(hit.point);
    out.normal = ToVector2(hit.normal);
    out.centroid = ToVector2(hit.centroid);
    out.distance = hit.distance;
    out.fraction = hit.fraction;
    return out;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    SyncTransforms();
    return ToHit(world_->RayCast(ToVec2(origin), ToVec2(direction), distance, Filter(layerMask)));
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   int layerMask) {
    SyncTransforms();
    return ToHit(world_->CircleCast(ToVec2(origin), radius, ToVec2(direction), distance, Filter(layerMask)));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    SyncTransforms();
    std::vector<Collider2D*> out;
    for (PhysicsCollider* c : world_->OverlapCircleAll(ToVec2(point), radius, Filter(layerMask))) {
        if (auto* comp = static_cast<Collider2D*>(c->UserData())) {
            out.push_back(comp);
        }
    }
    return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    const auto all = OverlapCircleAll(point, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::CircleCastReflect(Vector2 origin, float radius, Vector2 direction,
                                                       float distance, int maxBounces, int layerMask) {
    SyncTransforms();
    const CastPath path = world_->TraceCircle(ToVec2(origin), radius, ToVec2(direction), distance, maxBounces,
                                              Filter(layerMask));
    std::vector<RaycastHit2D> out;
    for (const RaycastHit& h : path.hits) {
        out.push_back(ToHit(h));
    }
    return out;
}

}  // namespace engine
