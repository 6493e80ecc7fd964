#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float radius) {
        radius_ = radius;
        MarkShapeDirty();
    }

protected:
    // The radius grows with the larger of the two scale axes.
    bool BuildShape(Vector2 scale, ShapeGeometry& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
