#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

// Moves a UI panel out of a notch: on a notched screen the panel keeps BottomSpace free at the bottom
// and TopSpace at the top, and the top bar may take a taller picture.
class SafeAreaPositioner : public engine::Component {
public:
    float TopSpace = 52.f;
    float BottomSpace = 30.f;
    engine::Ref<engine::Image> TopPanelImage;
    engine::SpritePtr LongTopSprite;

    void Awake() override;
};

}  // namespace game
