#pragma once

namespace engine {
class Camera;
struct Color;
class Engine;
}  // namespace engine

namespace game {

class AnimationQueueManager;
class DialogManager;

// What the dialogs play on: a UI camera that draws only the window layer, in front of the scene's
// cameras and without clearing what they drew; the animation queue that plays the pop-ups in; and the
// dialog layer, its manager wired to both. The main scene, the example scene and the test fixtures
// build it through here, so a fixture shows dialogs as the game does.
struct DialogStage {
    // A 720 x 1280 window at the dialog scale fills a portrait screen.
    static constexpr float kUiCameraSize = 10.5f;

    engine::Camera* uiCamera = nullptr;
    AnimationQueueManager* queue = nullptr;
    DialogManager* manager = nullptr;  // null when the dialog layer's template is not registered

    // Takes the window layer away from `sceneCamera` (when given), which the UI camera now draws.
    static DialogStage Build(engine::Engine& engine, engine::Camera* sceneCamera = nullptr);

    // For a stage with no scene camera below it: the UI camera clears the screen to `background`.
    void ClearWith(const engine::Color& background) const;
};

}  // namespace game
