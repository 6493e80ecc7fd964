#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Ease.h"
#include "game/shell/alerts/AlertView.h"

namespace game {

// The toast in world space, in front of a camera: as wide as most of the camera's view, rising a
// little while it shows.
class AlertViewCamera : public AlertView {
public:
    static constexpr float TextWidthFontRatio = 0.65f;
    // Font sizes are in points, ten to a world unit.
    static constexpr float kWorldUnitsPerPoint = 0.1f;

    engine::Ref<engine::TextMesh> AlertText;
    float CameraSizeRatio = 0.9f;

    void Init(const engine::Camera* cam, const std::string& text, engine::Vector3 position,
              Completion onComplete, engine::EaseFunction curve);

    // Width of the text for the camera: 2 x orthographic size x (the aspect in portrait, else 0.8) x 0.9.
    float TextWidth(const engine::Camera* cam) const;
    float fontSize() const { return _fontSize; }

private:
    engine::Ref<const engine::Camera> _camera;
    float _fontSize = 0.f;
};

}  // namespace game
