#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Maps a point of a renderer's local space (y up) to target pixels.
using LocalToPixels = std::function<Vector2(Vector2)>;

// Draws the part of the sprite given by a fraction of its region (0..1, y up) onto a local rect.
void DrawSpriteRegion(Renderer& renderer, const Sprite& sprite, const Rect& local, const Rect& fraction,
                      Color tint, const LocalToPixels& toPixels);
// Nine-slice: corners keep their size (border pixels times unitsPerPixel in local units).
void DrawSlicedSprite(Renderer& renderer, const Sprite& sprite, const Rect& local, float unitsPerPixel,
                      Color tint, const LocalToPixels& toPixels);
// A radial fill of the sprite over the local rect: amount 0..1 of a full turn starting at the top
// (origin 2 in the 0 bottom, 1 right, 2 top, 3 left sense), clockwise or not.
void DrawRadialSprite(Renderer& renderer, const Sprite* sprite, const Rect& local, float amount, int origin,
                      bool clockwise, Color tint, const LocalToPixels& toPixels);

}  // namespace engine
