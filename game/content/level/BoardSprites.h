#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRegistry;
}

namespace game {

class GameImageResource;
class SpriteResourceManager;

// Draws every sprite of the board at start-up: bricks in 18 shades per shape, balls and their skins,
// guide dots, marks, the launch arrow, the warning line, crash shards, stars and the board panel.
// Each sprite is also registered with the engine's sprite registry so the templates find them.
class BoardSprites {
public:
    static constexpr int kShades = 18;
    static constexpr int kSkins = 36;
    static constexpr float kPixelsPerUnit = 100.f;

    // Fills the sprite sets (once per registry: a second call reuses what is drawn).
    static void Fill(engine::SpriteRegistry& registry, GameImageResource& images,
                     SpriteResourceManager& blocks, SpriteResourceManager& balls);
    // The brick colour of a shade, 1 (few hits left) to 18.
    static engine::Color ShadeColor(int index);
    static engine::Color SkinColor(int skin);
    // A plain brick of that shade painted with more detail, for a picture that shows it enlarged.
    static engine::SpritePtr BrickPicture(int shade, float detail);
};

}  // namespace game
