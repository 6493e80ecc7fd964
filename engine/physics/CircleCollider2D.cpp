/*
 * Builds the circle: radius 0.5 at scale (2, -3) gives 1.5, while the offset scales per axis.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool CircleCollider2D::BuildShape(Vector2 scale, ShapeGeometry& out) const {
    const float r = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
    // Written this way, NaN fails too.
    if (!(r > 0.f)) {
        return false;
    }
    out = ShapeGeometry::Circle({offset().x * scale.x, offset().y * scale.y}, r);
    return true;
}

}  // namespace engine
