#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

// The board's templates: the ball and its pickup, the plain and corner bricks and the empty cell, the
// guide dot and power-ball mark, and the pooled effects ("BlockCrash", "ItemLine", "FireLine",
// "GoodText", "ScoreEffect", "BoosterItemGet", "BallAdder"). They take their sprites from the engine's
// sprite registry, so BoardSprites::Fill runs first.
class BoardTemplates {
public:
    static void Register(engine::Engine& engine);
    // Template names the block and effect pools hand out.
    static const char* const kBlockTemplates[];
    static const char* const kEffectTemplates[];
    // The brick-break effects of the ball skins that have their own ("BlockCrash_ball-skin2" to
    // "BlockCrash_ball-skin27"), shards in the skin's colour.
    static std::vector<std::string> SkinCrashTemplates();
};

}  // namespace game
