/*
 * Measures how far a point or a segment is from a convex polygon or a disc, for tests that compare
 * a ball's path with its surroundings. Polygon distances come from an inside test on both ends,
 * then the smallest distance to an edge. A point is handled as a segment of zero length, so both
 * queries share one path.
 */
#pragma once

// Distances computed here independently of the module, so invariant checks do not trust the code they
// check.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Vec2.h"

namespace engine::testgeo {

struct Solid {
    std::vector<Vec2> points;  // convex, any winding; empty for a disc
    Vec2 center;
    float radius = 0.f;
};

inline float PointSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float l2 = Dot(ab, ab);
    // A zero-length segment would divide by zero, so its start stands for the whole segment.
    const float t = l2 > 0.f ? std::clamp(Dot(p - a, ab) / l2, 0.f, 1.f) : 0.f;
    return (p - (a + ab * t)).Length();
}

inline bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    // Zero counts as the negative side, so collinear or zero-length segments do not cross here;
    // the endpoint distances in SegmentSegment cover them.
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

inline float SegmentSegment(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    if (SegmentsCross(a, b, c, d)) {
        return 0.f;
    }
    return std::min(
        {PointSegment(a, c, d), PointSegment(b, c, d), PointSegment(c, a, b), PointSegment(d, a, b)});
}

inline bool InsideConvex(const std::vector<Vec2>& pts, Vec2 p) {
    bool pos = false, neg = false;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const float c = Cross(pts[(i + 1) % pts.size()] - pts[i], p - pts[i]);
        pos = pos || c > 0.f;
        neg = neg || c < 0.f;
    }
    // An inside point is on the same side of each edge, whichever the winding. Points on an edge
    // give zero and count as inside.
    return !(pos && neg);
}

// Distance from the segment a-b to the solid (0 when they meet).
inline float SegmentDistance(const Solid& s, Vec2 a, Vec2 b) {
    if (s.points.empty()) {
        return std::max(0.f, PointSegment(s.center, a, b) - s.radius);
    }
    // A segment wholly inside crosses no edge and would otherwise get a positive distance.
    if (InsideConvex(s.points, a) || InsideConvex(s.points, b)) {
        return 0.f;
    }
    float best = 1e30f;
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        best = std::min(best, SegmentSegment(a, b, s.points[i], s.points[(i + 1) % s.points.size()]));
    }
    return best;
}

inline float PointDistance(const Solid& s, Vec2 p) {
    return SegmentDistance(s, p, p);
}

inline Solid Box(float cx, float cy, float w, float h, float angle = 0.f) {
    const float c = std::cos(angle), sn = std::sin(angle);
    Solid s;
    const Vec2 local[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    for (Vec2 l : local) {
        // Turns the corner by angle radians about the box's own centre, then moves it into place.
        s.points.push_back({cx + c * l.x - sn * l.y, cy + sn * l.x + c * l.y});
    }
    return s;
}

}  // namespace engine::testgeo
