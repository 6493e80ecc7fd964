#pragma once

#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine::detail {

// The arithmetic a value tween needs, per value type.
inline float TweenLerp(float a, float b, float k) {
    return a + (b - a) * k;
}
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float k) {
    return {TweenLerp(a.x, b.x, k), TweenLerp(a.y, b.y, k)};
}
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float k) {
    return {TweenLerp(a.x, b.x, k), TweenLerp(a.y, b.y, k), TweenLerp(a.z, b.z, k)};
}
inline Color TweenLerp(Color a, Color b, float k) {
    return {TweenLerp(a.r, b.r, k), TweenLerp(a.g, b.g, k), TweenLerp(a.b, b.b, k), TweenLerp(a.a, b.a, k)};
}
inline int TweenLerp(int a, int b, float k) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * k));
}

inline float TweenAdd(float a, float b) {
    return a + b;
}
inline int TweenAdd(int a, int b) {
    return a + b;
}
inline Vector2 TweenAdd(Vector2 a, Vector2 b) {
    return a + b;
}
inline Vector3 TweenAdd(Vector3 a, Vector3 b) {
    return a + b;
}
inline Color TweenAdd(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// Start advanced by n times the change of one loop (incremental loops).
template <typename T>
T TweenStep(const T& start, const T& end, int n) {
    return TweenLerp(start, end, static_cast<float>(n));
}
inline int TweenStep(int start, int end, int n) {
    return start + (end - start) * n;
}

inline float TweenSnap(float v) {
    return std::round(v);
}
inline int TweenSnap(int v) {
    return v;
}
inline Vector2 TweenSnap(Vector2 v) {
    return {std::round(v.x), std::round(v.y)};
}
inline Vector3 TweenSnap(Vector3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}
// Colour channels are fractions; snapping them would make them 0 or 1, so colours are never snapped.
inline Color TweenSnap(Color v) {
    return v;
}

}  // namespace engine::detail
