#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

// Position, rotation and scale relative to the parent. The world is 2D: only the z rotation turns
// points; x and y angles are kept for code that reads them back.
class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vector3 e) { localEuler_ = e; }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void setPosition(Vector3 p);
    Vector3 eulerAngles() const;
    void setEulerAngles(Vector3 e);
    Vector3 lossyScale() const;
    void Translate(Vector3 delta) { setPosition(position() + delta); }
    void Rotate(float degreesZ) { localEuler_.z += degreesZ; }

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
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1.f, 1.f, 1.f};
};

}  // namespace engine
