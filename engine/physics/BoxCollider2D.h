/*
 * A box-shaped collider whose size changes only mark the shape dirty, leaving the rebuild to a
 * later sync.
 */
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void setSize(Vector2 size) {
        size_ = size;
        MarkShapeDirty();
    }

protected:
    bool BuildShape(Vector2 scale, ShapeGeometry& out) const override;

private:
    Vector2 size_{1.f, 1.f};
};

}  // namespace engine
