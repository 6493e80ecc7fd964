#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Engine;
class Text;
class TextMesh;
}  // namespace engine

namespace game {

class BoardManager;

// The play rig of a level: camera, background, the board with its walls, floor, pointer area,
// launch arrow, guide line and warning lines, the level controller with its pools and sprite sets,
// and a top bar with the score and the star bar.
class BoardScene {
public:
    struct Rig {
        engine::Ref<BoardManager> board;
        engine::Ref<engine::Text> levelText;
        engine::Ref<engine::TextMesh> ballCount;
        engine::Ref<engine::Text> banner;
    };

    // Templates and physics settings; call once per engine before Build.
    static void Register(engine::Engine& engine);
    // Builds the rig into the active scene. The ball-count label follows the board's count.
    static Rig Build(engine::Engine& engine);
};

}  // namespace game
