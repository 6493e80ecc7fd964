#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

// Four corners of a drawn quad in target pixels (x right, y down): bottom-left, bottom-right,
// top-right, top-left of the image being drawn.
struct Quad {
    Vector2 p[4];
};

// A vertex of drawn geometry: position in target pixels (y down), colour, texture coordinate (0..1).
struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

}  // namespace engine
