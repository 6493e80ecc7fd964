/*
 * A plain rectangle value stored as corner and size, from which the other points are derived.
 */
#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// Axis-aligned rectangle: x, y is the lower-left corner.
struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr bool Contains(Vector2 p) const {
        // Both edges count as inside: x 2 with width 3 accepts 2 through 5. A negative size
        // contains nothing.
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
