/*
 * Converts points and angles between local and world space along the parent chain, keeps the
 * cached world pose, and edits the object hierarchy. A changed local field marks this transform
 * and those below it stale; the next world read rebuilds the pose through Refresh, ancestors
 * first. Hierarchy edits work on the owning lists, held by the parent GameObject or, for a root,
 * by the Scene, so reparenting means carrying the object's unique_ptr from one list to another.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

[[gnu::noinline]] Vector3 RotatedByTrig(Vector3 v, float degrees) {
    const float r = degrees * kDegToRad;
    // Most transforms are not turned: cos(+-0) is 1 and sin(+-0) is the zero itself, the same bits.
    const float c = r == 0.f ? 1.f : std::cos(r);
    // Rotated has already handled zero degrees, but a tiny non-zero angle can still underflow to
    // zero radians here.
    const float s = r == 0.f ? r : std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

inline Vector3 Rotated(Vector3 v, float degrees) {
    if (degrees == 0.f) {
        // Most objects never turn: cos is 1 and sin keeps the zero's sign, so this is the same
        // arithmetic to the bit without the trigonometry.
        const float s = degrees * kDegToRad;
        return {v.x - v.y * s, v.x * s + v.y, v.z};
    }
    return RotatedByTrig(v, degrees);
}
}  // namespace

// Scales, rotates, then translates, and hands the result to the parent for the same steps. With
// scale 2, a 90 degree turn and position (5,0,0), the point (1,0,0) becomes (2,0,0), then about
// (0,2,0), then (5,2,0).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Rotated(Vector3::Scale(local, localScale_), localEuler_.z) + localPosition_;
    if (const Transform* t = parent()) {
        return t->TransformPoint(p);
    }
    return p;
}

// Applies only the rotations, so position and scale have no effect, not even a negative scale that
// mirrors points.
Vector3 Transform::TransformDirection(Vector3 local) const {
    Vector3 d = Rotated(local, localEuler_.z);
    for (const Transform* t = parent(); t; t = t->parent()) {
        d = Rotated(d, t->localEuler_.z);
    }
    return d;
}

// Undoes TransformPoint from the outermost ancestor inwards: the recursion first brings the point
// into the parent's space, then this level's steps are reversed. An axis with a scale of nearly
// zero cannot be inverted and yields 0 instead of infinity.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = world;
    if (const Transform* t = parent()) {
        p = t->InverseTransformPoint(world);
    }
    p = Rotated(p - localPosition_, -localEuler_.z);
    auto inv = [](float s) { return std::abs(s) > 1e-12f ? 1.f / s : 0.f; };
    return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

void Transform::setPosition(Vector3 p) {
    const Transform* t = parent();
    Set(localPosition_, t ? t->InverseTransformPoint(p) : p);
}

// World angles are plain sums up the chain, so a subtraction gives the local ones: 90 under a
// parent at 30 stores 60.
void Transform::setEulerAngles(Vector3 e) {
    const Transform* t = parent();
    Set(localEuler_, t ? e - t->eulerAngles() : e);
}

// Changed calls this only while the pose is valid, so several writes with no world read between
// them raise the count once. The walk down ends at children that are already stale.
void Transform::MarkStale() {
    worldValid_ = false;
    ++changes_;
    if (GameObject* go = gameObject()) {
        for (const auto& child : go->children_) {
            child->transform()->Changed();
        }
    }
}

// The same arithmetic, in the same order, as TransformPoint({}) for the position, the angles summed
// from this one up and the scales multiplied from this one up.
void Transform::Refresh() const {
    const Transform* up = parent();
    // A valid pose must not sit below a stale one, because Changed stops at the first stale
    // transform and would leave such a pose outdated.
    if (up != nullptr && !up->worldValid_) {
        up->Refresh();
    }
    WorldPose w{Rotated(Vector3::Scale({}, localScale_), localEuler_.z) + localPosition_, localEuler_,
                localScale_};
    // Walks the whole chain instead of combining with the parent's cached pose: float sums and
    // products depend on their order, so the shortcut could differ in the last bits.
    for (const Transform* t = up; t; t = t->parent()) {
        w.position =
            Rotated(Vector3::Scale(w.position, t->localScale_), t->localEuler_.z) + t->localPosition_;
        w.eulerAngles = w.eulerAngles + t->localEuler_;
        w.lossyScale = Vector3::Scale(w.lossyScale, t->localScale_);
    }
    world_ = w;
    worldValid_ = true;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    // Parenting to itself or to one of its descendants would make a cycle, so that request is
    // ignored, as is a move to the current parent.
    if (!self || newParent == parent() || newParent == this || (newParent && newParent->IsChildOf(this))) {
        return;
    }
    // Read before unlinking, since these values depend on the old parent chain.
    const Vector3 worldPos = position();
    const Vector3 worldEuler = eulerAngles();
    const Vector3 worldScale = lossyScale();

    // Holds the only ownership of the object between the two lists; it has to reach a new list
    // before this function ends.
    std::unique_ptr<GameObject> owned;
    if (GameObject* old = self->parent_) {
        auto it = std::find_if(old->children_.begin(), old->children_.end(),
                               [self](const auto& c) { return c.get() == self; });
        owned = std::move(*it);
        old->children_.erase(it);
        old->NoteChange();
    } else {
        owned = self->scene_->DetachRoot(self);
    }

    if (newParent) {
        GameObject* np = newParent->gameObject();
        self->parent_ = np;
        self->SetSceneRecursive(np->scene_);
        np->children_.push_back(std::move(owned));
        np->NoteKindsBelow(self->subtreeKinds_);
    } else {
        // The scene pointer is unchanged at this point, so an object that loses its parent becomes
        // the last root of the scene it was already in.
        self->scene_->AddRoot(std::move(owned));
    }
    // The reads above left the pose valid, so this really marks the subtree stale; otherwise
    // position() would keep returning the pose from under the old parent.
    Changed();
    // Marked whole from here up: the object may carry this epoch from under its old parent.
    self->changeEpoch_ = 0;
    self->NoteChange();

    if (worldPositionStays) {
        setPosition(worldPos);
        setEulerAngles(worldEuler);
        const Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // A world scale of 3 under a parent scale of 2 gives a local 1.5. When the parent's scale
        // is nearly zero, the world value is stored undivided.
        auto div = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        Changed();
        NoteChange();
    }
    self->RefreshActive(newParent ? newParent->gameObject()->activeInHierarchy() : true);
}

int Transform::childCount() const {
    GameObject* go = gameObject();
    return go ? static_cast<int>(go->children_.size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    GameObject* go = gameObject();
    if (!go || index < 0 || index >= static_cast<int>(go->children_.size())) {
        return nullptr;
    }
    return go->children_[static_cast<std::size_t>(index)]->transform();
}

// Takes one path segment per pass and follows the first live child of that name, without
// backtracking to a later namesake. For "a/b", part is "a" and the rest "b"; a trailing slash
// changes nothing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : cur->gameObject()->children_) {
            if (!child->destroyRequested_ && child->name() == part) {
                next = child->transform();
                break;
            }
        }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // cur is still this only when the path was empty, which counts as not found.
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const {
    GameObject* self = gameObject();
    const auto& list = self->parent_ ? self->parent_->children_ : self->scene_->roots();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == self) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    auto& list = self->parent_ ? self->parent_->children_ : self->scene_->roots_;
    const int from = GetSiblingIndex();
    if (from < 0) {
        return;
    }
    // The object was found, so the list has at least one entry and the clamp range is valid. The
    // index is the final position: moving A to 2 in A, B, C erases it first, then inserts it after
    // C.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto owned = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
    NoteChange();
}

void Transform::SetAsLastSibling() {
    // Any index past the end is clamped to the last place.
    SetSiblingIndex(1 << 30);
}

// A transform counts as a child of itself, which SetParent's cycle check can rely on; a null
// argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == other) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
