/*
 * Ties a component to a body in the physics world, converting between degrees here and radians
 * there. The world body is made on demand by body(), which the velocity setters and the Move calls
 * go through. Type, gravity scale and the simulated flag are kept in fields as well, so values set
 * before the body exists are applied when it is made. Getters that read the body never create it
 * and give zero until then.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
}  // namespace

PhysicsBody* Rigidbody2D::body() {
    if (body_ == nullptr) {
        // Only the call that sets physics_ registers, and it does so last, when body_ and the
        // written pose are already filled in.
        const bool registered = physics_ != nullptr;
        if (!registered) {
            physics_ = &Physics2D::Get();
        }
        ownTransform_ = transform();
        const Transform::WorldPose pose = ownTransform_->worldPose();
        const Vector3 p = pose.position;
        const float angle = pose.eulerAngles.z;
        body_ = physics_->world().CreateBody(type_, {p.x, p.y}, angle * kDegToRad);
        body_->SetGravityScale(gravityScale_);
        body_->SetSimulated(simulated_);
        body_->SetUserData(this);
        // Starting from the pose the body was created with, so the first comparison doesn't take
        // it for an outside move.
        writtenPosition_ = p;
        writtenAngle_ = angle;
        if (!registered) {
            physics_->Register(this);
        }
    }
    return body_;
}

void Rigidbody2D::Awake() {
    body();
}

void Rigidbody2D::OnDestroy() {
    if (physics_ == nullptr) {
        return;
    }
    physics_->Unregister(this);
    // Cleared before DestroyBody, which destroys the body's colliders too and would leave these
    // handles dangling.
    for (Collider2D* c : physics_->colliders_) {
        if (c->rigidbody_ == this) {
            c->handle_ = nullptr;  // goes with the body
            c->rigidbody_ = nullptr;
            c->shapeDirty_ = true;
            c->synced_ = false;
        }
    }
    if (body_ != nullptr) {
        physics_->world().DestroyBody(body_);
    }
    // With physics_ null a second OnDestroy returns at once, and a later body() call would create
    // and register afresh.
    body_ = nullptr;
    physics_ = nullptr;
}

void Rigidbody2D::setBodyType(BodyType type) {
    type_ = type;
    if (body_ != nullptr) {
        body_->SetType(type);
    }
}

Vector2 Rigidbody2D::velocity() const {
    return body_ != nullptr ? Vector2{body_->Velocity().x, body_->Velocity().y} : Vector2{};
}

void Rigidbody2D::setVelocity(Vector2 v) {
    body()->SetVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    return body_ != nullptr ? body_->AngularVelocity() * kRadToDeg : 0.f;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    body()->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_ != nullptr) {
        body_->SetGravityScale(scale);
    }
}

void Rigidbody2D::setSimulated(bool simulated) {
    simulated_ = simulated;
    if (body_ != nullptr) {
        body_->SetSimulated(simulated);
    }
}

Vector2 Rigidbody2D::position() const {
    return body_ != nullptr ? Vector2{body_->Position().x, body_->Position().y} : Vector2{};
}

float Rigidbody2D::rotation() const {
    return body_ != nullptr ? body_->Angle() * kRadToDeg : 0.f;
}

void Rigidbody2D::MovePosition(Vector2 position) {
    body()->MovePosition({position.x, position.y});
}

void Rigidbody2D::MoveRotation(float degrees) {
    body()->MoveRotation(degrees * kDegToRad);
}

}  // namespace engine
