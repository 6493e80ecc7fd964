#pragma once

namespace engine {
class SpriteRegistry;
}

namespace game {

class GameImageResource;
class SpriteResourceManager;

// Draws the marks and bodies of the brick kinds at start-up: bomb marks (row, column, cross, 3x3), the
// ghost's open and closed looks, the four-cell brick's dim quarter, padlock, key, chain links, pins,
// the metal plate, the unbreakable wall, the gold brick with its diamond and shine, the item badges,
// and the kinds' effects. Registered by name for the templates; BoardSprites::Fill runs first.
class BrickSprites {
public:
    // Once per registry: a second call reuses what is drawn.
    static void Fill(engine::SpriteRegistry& registry, GameImageResource& images);
    // The item, key and wall sprites under the names the pre-level preview asks the block sprite set
    // for ("nei-zhangaikuai2-1", ...), so the miniature shows what the board shows.
    static void NameForPreview(const engine::SpriteRegistry& registry, SpriteResourceManager& blocks);
};

}  // namespace game
