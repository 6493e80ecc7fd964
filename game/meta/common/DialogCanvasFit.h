#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

// Keeps a daily window's canvas fitted to the screen: the size it had when it opened, or 80 units
// shorter on a portrait screen whose long side is at most 1.5 times its short side. Every 0.1 s it looks
// at the orientation and fits again when it changed.
class DialogCanvasFit : public engine::Component {
public:
    static constexpr float kShorterBy = 80.f;
    static constexpr float kSquatRatio = 1.5f;
    static constexpr float kWatchEvery = 0.1f;

    // Adds the fit to the canvas's object, or refits the one already there.
    static DialogCanvasFit* Attach(engine::RectTransform* canvas, engine::Camera* camera);
    // The canvas size for the screen the camera shows.
    static engine::Vector2 SizeFor(engine::Vector2 atOpening, const engine::Camera* camera);

    void ResizeDialogCanvas();
    void Update() override;

private:
    engine::Ref<engine::Camera> camera_;
    engine::Vector2 atOpening_{};
    bool portrait_ = true;
    float sinceCheck_ = 0.f;
};

}  // namespace game
