#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A convex outline of 3 to 8 corners; a concave brick is several colliders.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(std::vector<Vector2> points) {
        points_ = std::move(points);
        MarkShapeDirty();
    }

protected:
    bool BuildShape(Vector2 scale, ShapeGeometry& out) const override;

private:
    std::vector<Vector2> points_;
};

}  // namespace engine
