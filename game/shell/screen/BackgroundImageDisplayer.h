#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace game {

// Scales the background picture (640 x 1024 pixels at 100 per unit) to cover the camera's view: as wide
// as the view, and taller where the screen is taller than the picture.
class BackgroundImageDisplayer : public engine::Component {
public:
    engine::Ref<engine::Camera> BackgroundCamera;
    engine::Ref<engine::GameObject> BackgroundImage;

    void Awake() override;
    void ScreenSizeChanged();
    void ScreenSizeChangedForMarketing();
};

}  // namespace game
