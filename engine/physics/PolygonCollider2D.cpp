/*
 * Hands a collider's points to ShapeGeometry::Polygon, adding the offset before scaling so both
 * scale together; its refusal of bad outlines is passed on.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <vector>

namespace engine {

bool PolygonCollider2D::BuildShape(Vector2 scale, ShapeGeometry& out) const {
    std::vector<Vec2> pts;
    pts.reserve(points_.size());
    for (Vector2 p : points_) {
        pts.push_back({(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y});
    }
    return ShapeGeometry::Polygon(pts, out);
}

}  // namespace engine
