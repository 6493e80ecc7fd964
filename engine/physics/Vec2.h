/*
 * Plain value types for 2D geometry: vector arithmetic, a rotation kept as a cosine and sine pair,
 * and axis-aligned boxes with inclusive edges. They share no state, and apart from the compound
 * assignments their methods return new values.
 */
#pragma once

#include <cmath>

namespace engine {

// The physics module's own 2D vector, so the world does not depend on the scene graph's types.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float LengthSquared() const { return x * x + y * y; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}
constexpr float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// Positive when b lies anticlockwise of a, negative when clockwise, zero when parallel: (1,0) with
// (0,1) gives 1.
constexpr float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// Perpendicular turned a quarter anticlockwise.
constexpr Vec2 Perp(Vec2 a) {
    return {-a.y, a.x};
}
// Lengths up to 1e-20, and a NaN length, give the zero vector instead of a division by almost
// nothing, so callers cannot count on a result of length one.
inline Vec2 Normalize(Vec2 a) {
    const float l = a.Length();
    return l > 1e-20f ? Vec2{a.x / l, a.y / l} : Vec2{};
}

// A rotation stored as cosine and sine, so a pose is applied without trigonometry.
struct Rot2 {
    float c = 1.f;
    float s = 0.f;

    Rot2() = default;
    explicit Rot2(float angle) : c(std::cos(angle)), s(std::sin(angle)) {}
    constexpr Vec2 Apply(Vec2 v) const { return {c * v.x - s * v.y, s * v.x + c * v.y}; }
    // The inverse of a rotation is its transpose, so only the sign of s changes; this undoes Apply
    // as long as c*c + s*s is 1.
    constexpr Vec2 ApplyInverse(Vec2 v) const { return {c * v.x + s * v.y, -s * v.x + c * v.y}; }
};

struct Aabb {
    Vec2 min;
    Vec2 max;

    // Touching counts as overlapping: on x, 0..1 and 1..2 overlap because 1 <= 1.
    constexpr bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    constexpr Aabb Union(const Aabb& o) const {
        return {{min.x < o.min.x ? min.x : o.min.x, min.y < o.min.y ? min.y : o.min.y},
                {max.x > o.max.x ? max.x : o.max.x, max.y > o.max.y ? max.y : o.max.y}};
    }
    constexpr Aabb Expanded(float r) const { return {{min.x - r, min.y - r}, {max.x + r, max.y + r}}; }
};

}  // namespace engine
