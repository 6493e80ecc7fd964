#pragma once

namespace engine {
class Engine;
}

namespace game {

// The templates of the brick kinds beyond the plain and corner bricks (items and line hitters, bombs,
// key, lock, chain and gold bricks, fixed, wall, fixed-change, ghost, spinning and four-cell bricks)
// with their overlays in the child order the kinds rely on, and the kinds' pooled effects. They take
// their sprites from the registry, so BoardSprites::Fill and BrickSprites::Fill run first.
class BrickTemplates {
public:
    static void Register(engine::Engine& engine);
    static const char* const kBlockTemplates[];
    static const char* const kEffectTemplates[];
};

}  // namespace game
