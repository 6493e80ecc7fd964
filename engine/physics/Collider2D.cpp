/*
 * Ties a collider component's life to the physics world. Awake registers it and syncs it at once;
 * later changes of trigger or material go straight to the world's collider, if there is one, while
 * a new offset waits for a sync.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider2D::setIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    if (handle_ != nullptr) {
        handle_->SetTrigger(trigger);
    }
}

void Collider2D::setOffset(Vector2 offset) {
    offset_ = offset;
    MarkShapeDirty();
}

void Collider2D::setSharedMaterial(const PhysicsMaterial& material) {
    material_ = material;
    if (handle_ != nullptr) {
        handle_->SetMaterial(material);
    }
}

void Collider2D::Awake() {
    ownTransform_ = transform();
    physics_ = &Physics2D::Get();
    physics_->Register(this);
    physics_->SyncCollider(this);
}

void Collider2D::OnEnable() {
    // Null until Awake has run, which does its own sync.
    if (physics_ != nullptr) {
        physics_->SyncCollider(this);
    }
}

void Collider2D::OnDisable() {
    if (handle_ != nullptr) {
        handle_->SetEnabled(false);
    }
}

void Collider2D::OnDestroy() {
    if (physics_ != nullptr) {
        physics_->Unregister(this);
    }
    // Release needs physics_ to reach the world, so the pointer is cleared afterwards.
    Release();
    physics_ = nullptr;
}

void Collider2D::Release() {
    if (physics_ != nullptr) {
        PhysicsWorld& world = physics_->world();
        if (handle_ != nullptr) {
            world.DestroyCollider(handle_);
        }
        if (ownBody_ != nullptr) {
            world.DestroyBody(ownBody_);
        }
    }
    handle_ = nullptr;
    ownBody_ = nullptr;
    // Makes a later sync build the shape anew.
    shapeDirty_ = true;
}

}  // namespace engine
