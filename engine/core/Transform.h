#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

// Position, rotation and scale relative to the parent. The world is 2D: only the z rotation turns
// points; x and y angles are kept for code that reads them back. The world position, angles and
// scale are worked out on the first read after this transform or one above it changed, and kept.
class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) { Set(localPosition_, p); }
    Vector3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vector3 e) { Set(localEuler_, e); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { Set(localScale_, s); }

    struct WorldPose {
        Vector3 position;
        Vector3 eulerAngles;
        Vector3 lossyScale;
    };
    Vector3 position() const { return World().position; }
    void setPosition(Vector3 p);
    Vector3 eulerAngles() const { return World().eulerAngles; }
    void setEulerAngles(Vector3 e);
    Vector3 lossyScale() const { return World().lossyScale; }
    // The three above at once: the kept pose, good until this transform or one above it changes.
    const WorldPose& worldPose() const { return World(); }
    // Grows whenever the world pose may have changed (this transform's or one above it). Read with
    // the pose: the same count later means the same pose, so a system that mirrors the pose can skip
    // the transforms that did not move.
    std::uint32_t changeCount() const { return changes_; }
    void Translate(Vector3 delta) { setPosition(position() + delta); }
    void Rotate(float degreesZ) {
        localEuler_.z += degreesZ;
        Changed();
        NoteChange();
    }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;
    // The direction of local +x / +y in world space.
    Vector3 right() const { return TransformDirection({1.f, 0.f, 0.f}).normalized(); }
    Vector3 up() const { return TransformDirection({0.f, 1.f, 0.f}).normalized(); }

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // "a/b/c" below this transform; null when missing.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;

private:
    const WorldPose& World() const {
        if (!worldValid_) {
            Refresh();
        }
        return world_;
    }
    // A transform whose world pose is stale has every one below it stale too (a refresh refreshes the
    // ones above first), so marking stops at one already stale.
    void Changed() {
        if (worldValid_) {
            MarkStale();
        }
    }
    // Setting the value it has (a layout or a canvas placed again each frame) leaves the poses below
    // as they are; the bits are compared, so a zero's sign still counts.
    void Set(Vector3& field, Vector3 v) {
        if (std::bit_cast<std::uint32_t>(field.x) == std::bit_cast<std::uint32_t>(v.x) &&
            std::bit_cast<std::uint32_t>(field.y) == std::bit_cast<std::uint32_t>(v.y) &&
            std::bit_cast<std::uint32_t>(field.z) == std::bit_cast<std::uint32_t>(v.z)) {
            return;
        }
        field = v;
        Changed();
        NoteChange();
    }
    void MarkStale();
    void Refresh() const;

    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1.f, 1.f, 1.f};
    mutable WorldPose world_{};
    mutable bool worldValid_ = false;
    std::uint32_t changes_ = 0;
};

// Read by every pose change and refresh: inline.
inline Transform* Transform::parent() const {
    GameObject* go = gameObject();
    return go && go->parent() ? go->parent()->transform() : nullptr;
}

}  // namespace engine
