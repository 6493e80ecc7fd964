#pragma once

#include <array>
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

}  // namespace engine
