#pragma once

namespace engine {
class Engine;
class GameObject;
class Text;
class TextMesh;
}  // namespace engine

namespace game {

class BoardManager;
class PlayPage;

// The play page's HUD over the board: coins at the top right, the pause button beside them, and a
// bottom bar with the ball-skin and shop buttons on the left, stop-balls and undo (with its price) on
// the right; plus the flying coin "RubyItem" of the effect pool.
class PlayPageTemplate {
public:
    static constexpr const char* kName = "PlayPage";
    static constexpr const char* kRubyItem = "RubyItem";

    // Sprites and the flying coin's template; once per engine.
    static void Register(engine::Engine& engine);
    // The page root with its HUD canvas and the PlayPage component bound to the board. levelText and
    // ballText are the board rig's labels, which the page takes over.
    static PlayPage* Build(BoardManager* board, engine::Text* levelText, engine::TextMesh* ballText);
};

}  // namespace game
