#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BoardManager;
class PlayPage;

// The in-level boosters' look: the booster bar of the play page (hammer, thunder, laser ball, double
// ball and the add-balls video, each with its padlock, price or stock badge, unlock hint, bobbing
// arrow and glow), the laser's and the double ball's marks at the launch point, and the pooled
// effects "FireLine" (hammer), "Thunder" and "BallAdder".
class BoosterTemplates {
public:
    // Sprites and effect templates; once per engine, after BoardSprites.
    static void Register(engine::Engine& engine);
    // Effect template names the board's effect pool hands out.
    static const char* const kEffectTemplates[];
    // The world marks of the laser and double-ball handlers, under the board.
    static void BuildBoardParts(BoardManager* board);

    // One place of the bottom bar at x (reference pixels from the centre): a holder whose child sits
    // at y -2 while shown, and slides down out of sight while hidden.
    static engine::Transform* Slot(const char* name, engine::Transform* ui, float x);
    static constexpr float kBarY = 100.f;
    // The aiming slider's band, between the board's floor and the top of the bar.
    static constexpr float kSliderY = 160.f;
    static constexpr float kButton = 84.f;
    // The x of the bar's places, left to right: balls, shop, hammer, thunder, laser, double ball, video.
    static constexpr float kPlaces[] = {-288.f, -192.f, -96.f, 0.f, 96.f, 192.f, 288.f};

    // The booster bar on the play page's canvas, bound to the board's handlers and click handlers;
    // the recall and undo buttons take the places of hammer and thunder while a volley flies.
    static void BuildBar(PlayPage* page, BoardManager* board, engine::Transform* ui,
                         engine::GameObject* recall, engine::GameObject* undo);
};

}  // namespace game
