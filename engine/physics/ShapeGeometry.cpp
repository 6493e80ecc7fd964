/*
 * Builds circles, boxes and convex polygons, moves them between frames and measures their reach.
 * Polygon does the checking and derives edge lengths, outward normals and the centroid; Box goes
 * through it as well. Transformed turns the normals but keeps lengths and radius, which a rigid
 * motion leaves unchanged.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

ShapeGeometry ShapeGeometry::Circle(Vec2 center, float radius) {
    ShapeGeometry g;
    g.type = ShapeType::Circle;
    g.center = center;
    g.radius = radius;
    return g;
}

ShapeGeometry ShapeGeometry::Box(Vec2 center, Vec2 size, float angle) {
    const float hx = size.x * 0.5f;
    const float hy = size.y * 0.5f;
    const Rot2 rot(angle);
    const std::array<Vec2, 4> pts = {center + rot.Apply({-hx, -hy}), center + rot.Apply({hx, -hy}),
                                     center + rot.Apply({hx, hy}), center + rot.Apply({-hx, hy})};
    ShapeGeometry g;
    if (!Polygon(pts, g)) {
        // A box Polygon refuses, such as one of zero width, becomes a circle of radius 0 at the
        // same centre.
        g = Circle(center, 0.f);
    }
    return g;
}

bool ShapeGeometry::Polygon(std::span<const Vec2> points, ShapeGeometry& out) {
    const int n = static_cast<int>(points.size());
    if (n < 3 || n > kMaxPolygonVertices) {
        return false;
    }
    float area2 = 0.f;
    for (int i = 0; i < n; ++i) {
        area2 += Cross(points[i], points[(i + 1) % n]);
    }
    // Twice the signed area, positive for anticlockwise points: a unit square gives 2 or -2.
    // Written as a negated test so that NaN is refused too.
    if (!(std::fabs(area2) > 1e-10f)) {
        return false;
    }
    ShapeGeometry g;
    g.type = ShapeType::Polygon;
    g.count = n;
    for (int i = 0; i < n; ++i) {
        // Clockwise input is read backwards, because the normals below point outwards only for
        // anticlockwise order: a bottom edge along (1, 0) gets (0, -1).
        g.vertices[i] = area2 > 0.f ? points[i] : points[n - 1 - i];
    }
    for (int i = 0; i < n; ++i) {
        const Vec2 e = g.vertices[(i + 1) % n] - g.vertices[i];
        const float len = e.Length();
        if (!(len > 1e-6f)) {
            return false;
        }
        g.lengths[i] = len;
        g.normals[i] = {e.y / len, -e.x / len};
    }
    for (int i = 0; i < n; ++i) {
        if (Cross(g.vertices[(i + 1) % n] - g.vertices[i],
                  g.vertices[(i + 2) % n] - g.vertices[(i + 1) % n]) <= 0.f) {
            return false;  // reflex or straight corner
        }
    }
    // Area-weighted centroid.
    Vec2 c;
    float a = 0.f;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = g.vertices[i];
        const Vec2 q = g.vertices[(i + 1) % n];
        const float w = Cross(p, q);
        a += w;
        c += (p + q) * w;
    }
    // The weights add up to twice the area, so 3a is the usual six times the area.
    g.center = c * (1.f / (3.f * a));
    out = g;
    return true;
}

ShapeGeometry ShapeGeometry::Transformed(Vec2 position, Rot2 rotation) const {
    ShapeGeometry g = *this;
    g.center = position + rotation.Apply(center);
    for (int i = 0; i < count; ++i) {
        g.vertices[i] = position + rotation.Apply(vertices[i]);
        g.normals[i] = rotation.Apply(normals[i]);
    }
    return g;
}

float ShapeGeometry::ReachFrom(Vec2 origin) const {
    if (type == ShapeType::Circle) {
        return (center - origin).Length() + radius;
    }
    float best = 0.f;
    for (int i = 0; i < count; ++i) {
        // The farthest point of a polygon is a corner; comparing squares leaves a single root for
        // the end.
        best = std::max(best, (vertices[i] - origin).LengthSquared());
    }
    return std::sqrt(best);
}

}  // namespace engine
