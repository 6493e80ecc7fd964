#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Ray of the centre against a circle of radius R, the start being outside it.
SweepResult RayCircle(Vec2 c, float R, Vec2 p0, Vec2 d) {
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

SweepResult Touching(Vec2 normal, Vec2 d, float separation) {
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

SweepResult SweepPolygon(const ShapeGeometry& g, Vec2 p0, Vec2 d, float r) {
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

}  // namespace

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
    if (!(std::fabs(area2) > 1e-10f)) {
        return false;
    }
    ShapeGeometry g;
    g.type = ShapeType::Polygon;
    g.count = n;
    for (int i = 0; i < n; ++i) {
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

Aabb ShapeGeometry::Bounds() const {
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

float ShapeGeometry::ReachFrom(Vec2 origin) const {
    if (type == ShapeType::Circle) {
        return (center - origin).Length() + radius;
    }
    float best = 0.f;
    for (int i = 0; i < count; ++i) {
        best = std::max(best, (vertices[i] - origin).LengthSquared());
    }
    return std::sqrt(best);
}

SweepResult SweepCircle(const ShapeGeometry& shape, Vec2 p0, Vec2 d, float r) {
    if (shape.type == ShapeType::Polygon) {
        return SweepPolygon(shape, p0, d, r);
    }
    const float R = shape.radius + r;
    const Vec2 m = p0 - shape.center;
    const float dist = m.Length();
    const float sep = dist - R;
    if (sep <= kInsideTolerance) {
        const Vec2 n = dist > 0.f ? m * (1.f / dist) : Vec2{0.f, 1.f};
        return Touching(n, d, sep);
    }
    return RayCircle(shape.center, R, p0, d);
}

SeparationResult CircleSeparation(const ShapeGeometry& g, Vec2 c, float r) {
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

}  // namespace engine
