#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Vector3.h"

namespace engine {

// A rotation. Euler angles are degrees applied about z, then x, then y (the transforms' convention);
// eulerAngles gives each in [0, 360).
struct Quaternion {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 1.f;

    constexpr Quaternion() = default;
    // Four components only, so a braced triple always means Euler angles (a Vector3).
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static Quaternion identity() { return {}; }

    static Quaternion Euler(Vector3 degrees) {
        constexpr float kHalfRad = 3.14159265358979f / 360.f;
        const float cx = std::cos(degrees.x * kHalfRad), sx = std::sin(degrees.x * kHalfRad);
        const float cy = std::cos(degrees.y * kHalfRad), sy = std::sin(degrees.y * kHalfRad);
        const float cz = std::cos(degrees.z * kHalfRad), sz = std::sin(degrees.z * kHalfRad);
        return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
                cy * cx * cz + sy * sx * sz};
    }

    Vector3 eulerAngles() const {
        constexpr float kDeg = 57.29578f;
        const float sinX = std::clamp(2.f * (w * x - y * z), -1.f, 1.f);
        const float ex = std::asin(sinX) * kDeg;
        const float ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y)) * kDeg;
        const float ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z)) * kDeg;
        auto wrap = [](float a) { return a < 0.f ? a + 360.f : a; };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }

    float Dot(const Quaternion& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }

    Quaternion normalized() const {
        const float n = std::sqrt(Dot(*this));
        return n > 0.f ? Quaternion{x / n, y / n, z / n, w / n} : identity();
    }

    // Straight-line interpolation along the shorter way, normalised; t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, Quaternion b, float t) {
        t = std::clamp(t, 0.f, 1.f);
        if (a.Dot(b) < 0.f) {
            b = {-b.x, -b.y, -b.z, -b.w};
        }
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .normalized();
    }
};

}  // namespace engine
