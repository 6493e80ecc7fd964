#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Vec2.h"

namespace engine {

// Distance kept between a ball and a surface after a contact, so float rounding can never put the next
// sweep's start inside the shape.
inline constexpr float kContactSkin = 5e-5f;
// Starts closer than this to a surface count as touching; deeper ones as overlapping.
inline constexpr float kInsideTolerance = 5e-5f;

inline constexpr int kMaxPolygonVertices = 8;

// A circle or a convex polygon (anticlockwise, outward edge normals), in whatever frame its owner keeps it.
struct ShapeGeometry {
    ShapeType type = ShapeType::Circle;
    int count = 0;
    float radius = 0.f;  // circles only
    Vec2 center;         // circle centre; polygon centroid
    std::array<Vec2, kMaxPolygonVertices> vertices{};
    std::array<Vec2, kMaxPolygonVertices> normals{};
    std::array<float, kMaxPolygonVertices> lengths{};

    static ShapeGeometry Circle(Vec2 center, float radius);
    static ShapeGeometry Box(Vec2 center, Vec2 size, float angle);
    // False (and `out` untouched) unless the points form a convex polygon of 3 to 8 corners with a
    // non-zero area. Either winding is accepted.
    static bool Polygon(std::span<const Vec2> points, ShapeGeometry& out);

    ShapeGeometry Transformed(Vec2 position, Rot2 rotation) const;
    Aabb Bounds() const;
    // Largest distance of the shape from `origin`; bounds a shape spinning about it.
    float ReachFrom(Vec2 origin) const;
};

struct SweepResult {
    enum class Kind { Miss, Hit, Inside };
    Kind kind = Kind::Miss;
    float fraction = 0.f;    // of the displacement, for Hit
    Vec2 normal;             // from the shape towards the circle
    float separation = 0.f;  // for Inside: signed gap (negative)
};

// Exact first time of impact of a circle of radius r moving from p0 by displacement d against the shape:
// a ray against the shape grown by r (rounded edges and corner circles). A start closer than
// kInsideTolerance counts as a hit at 0 while moving in, as a miss while moving out.
SweepResult SweepCircle(const ShapeGeometry& shape, Vec2 p0, Vec2 d, float r);

struct SeparationResult {
    float separation = 0.f;  // gap between the circle's edge and the shape; negative when overlapping
    Vec2 normal;             // from the shape towards the circle's centre
    Vec2 point;              // closest point on the shape
};

SeparationResult CircleSeparation(const ShapeGeometry& shape, Vec2 center, float r);

// Hot paths of every sweep, kept inline so they fold into the callers' loops.

inline Aabb ShapeGeometry::Bounds() const {
    if (type == ShapeType::Circle) {
        return {{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
    }
    Aabb b{vertices[0], vertices[0]};
    for (int i = 1; i < count; ++i) {
        b.min.x = std::min(b.min.x, vertices[i].x);
        b.min.y = std::min(b.min.y, vertices[i].y);
        b.max.x = std::max(b.max.x, vertices[i].x);
        b.max.y = std::max(b.max.y, vertices[i].y);
    }
    return b;
}

inline SeparationResult CircleSeparation(const ShapeGeometry& g, Vec2 c, float r) {
    SeparationResult res;
    if (g.type == ShapeType::Circle) {
        const Vec2 m = c - g.center;
        const float dist = m.Length();
        res.normal = dist > 0.f ? m * (1.f / dist) : Vec2{0.f, 1.f};
        res.separation = dist - g.radius - r;
        res.point = g.center + res.normal * g.radius;
        return res;
    }
    float maxSep = -std::numeric_limits<float>::infinity();
    int idx = 0;
    for (int i = 0; i < g.count; ++i) {
        const float s = Dot(g.normals[i], c - g.vertices[i]);
        if (s > maxSep) {
            maxSep = s;
            idx = i;
        }
    }
    if (maxSep <= 0.f) {
        res.separation = maxSep - r;
        res.normal = g.normals[idx];
        res.point = c - g.normals[idx] * maxSep;
        return res;
    }
    float best = std::numeric_limits<float>::infinity();
    Vec2 bestPoint;
    for (int i = 0; i < g.count; ++i) {
        const Vec2 tangent = Perp(g.normals[i]);
        const float u = std::clamp(Dot(c - g.vertices[i], tangent), 0.f, g.lengths[i]);
        const Vec2 q = g.vertices[i] + tangent * u;
        const float dd = (c - q).LengthSquared();
        if (dd < best) {
            best = dd;
            bestPoint = q;
        }
    }
    const float dist = std::sqrt(best);
    res.point = bestPoint;
    res.normal = dist > 0.f ? (c - bestPoint) * (1.f / dist) : g.normals[idx];
    res.separation = dist - r;
    return res;
}

namespace shape_detail {

// Ray of the centre against a circle of radius R, the start being outside it.
inline SweepResult RayCircle(Vec2 c, float R, Vec2 p0, Vec2 d) {
    SweepResult res;
    const float a = Dot(d, d);
    if (a <= 0.f) {
        return res;
    }
    const Vec2 m = p0 - c;
    const float b = Dot(m, d);
    if (b >= 0.f) {
        return res;  // moving away or tangent
    }
    const float cc = Dot(m, m) - R * R;
    const float disc = b * b - a * cc;
    if (disc < 0.f) {
        return res;
    }
    float s = (-b - std::sqrt(disc)) / a;
    if (s > 1.f) {
        return res;
    }
    if (s < 0.f) {
        s = 0.f;
    }
    res.kind = SweepResult::Kind::Hit;
    res.fraction = s;
    res.normal = Normalize(m + d * s);
    return res;
}

inline SweepResult Touching(Vec2 normal, Vec2 d, float separation) {
    SweepResult res;
    if (separation < -kInsideTolerance) {
        res.kind = SweepResult::Kind::Inside;
        res.normal = normal;
        res.separation = separation;
    } else if (Dot(normal, d) < 0.f) {
        res.kind = SweepResult::Kind::Hit;
        res.fraction = 0.f;
        res.normal = normal;
    }
    return res;
}

inline SweepResult SweepPolygon(const ShapeGeometry& g, Vec2 p0, Vec2 d, float r) {
    float tEnter = 0.f;
    float tExit = 1.f;
    int enter = -1;
    for (int i = 0; i < g.count; ++i) {
        const float dist = Dot(g.normals[i], p0 - g.vertices[i]) - r;
        const float dn = Dot(g.normals[i], d);
        if (dist > 0.f) {
            if (dn >= 0.f) {
                return {};
            }
            const float t = -dist / dn;
            if (t > 1.f) {
                return {};
            }
            if (enter < 0 || t > tEnter) {
                tEnter = t;
                enter = i;
            }
        } else if (dn > 0.f) {
            const float t = -dist / dn;
            if (t < tExit) {
                tExit = t;
            }
        }
    }
    if (enter < 0) {
        // The centre is inside the polygon grown by flat offsets: overlapping, touching, or in the gap
        // between two offset edges outside a corner circle.
        const SeparationResult sep = CircleSeparation(g, p0, r);
        if (sep.separation <= kInsideTolerance) {
            return Touching(sep.normal, d, sep.separation);
        }
        return RayCircle(sep.point, r, p0, d);
    }
    if (tEnter > tExit) {
        return {};
    }
    const Vec2 q = p0 + d * tEnter;
    const Vec2 tangent = Perp(g.normals[enter]);
    const float u = Dot(q - g.vertices[enter], tangent);
    const float len = g.lengths[enter];
    const float eps = 1e-6f * (1.f + len);
    if (u >= -eps && u <= len + eps) {
        SweepResult res;
        res.kind = SweepResult::Kind::Hit;
        res.fraction = tEnter;
        res.normal = g.normals[enter];
        return res;
    }
    // Entered the flat offset beyond the edge's end: only that corner's circle can be met.
    const int next = enter + 1 == g.count ? 0 : enter + 1;
    return RayCircle(u < 0.f ? g.vertices[enter] : g.vertices[next], r, p0, d);
}

}  // namespace shape_detail

inline SweepResult SweepCircle(const ShapeGeometry& shape, Vec2 p0, Vec2 d, float r) {
    if (shape.type == ShapeType::Polygon) {
        return shape_detail::SweepPolygon(shape, p0, d, r);
    }
    const float R = shape.radius + r;
    const Vec2 m = p0 - shape.center;
    const float dist = m.Length();
    const float sep = dist - R;
    if (sep <= kInsideTolerance) {
        const Vec2 n = dist > 0.f ? m * (1.f / dist) : Vec2{0.f, 1.f};
        return shape_detail::Touching(n, d, sep);
    }
    return shape_detail::RayCircle(shape.center, R, p0, d);
}

}  // namespace engine
