/*
 * Builds the box from size and offset, both scaled per axis.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::BuildShape(Vector2 scale, ShapeGeometry& out) const {
    const Vec2 size{std::fabs(size_.x * scale.x), std::fabs(size_.y * scale.y)};
    // Mirrored scales count as positive; zero and NaN are rejected.
    if (!(size.x > 0.f) || !(size.y > 0.f)) {
        return false;
    }
    out = ShapeGeometry::Box({offset().x * scale.x, offset().y * scale.y}, size, 0.f);
    return out.type == ShapeType::Polygon;
}

}  // namespace engine
