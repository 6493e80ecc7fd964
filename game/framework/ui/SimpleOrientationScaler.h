#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"

namespace game {

// Enlarges its object by Multiplier while the screen is in landscape and gives it back the scale it
// had when the component woke in portrait. An object of zero scale is left alone.
class SimpleOrientationScaler : public engine::Component {
public:
    float Multiplier = 1.5f;

    void Awake() override;
    void Update() override;
    // Applies the scale of the orientation last found.
    void ArrangeScale();

    // The orientation found in the current frame, by whichever scaler updated last.
    static inline bool isPortrait = false;
    // Kept for code that reads it; nothing sets it.
    static inline std::int32_t lastRecalculation = -1;

private:
    engine::Vector3 _portraitScale{0.f, 0.f, 0.f};
    engine::Ref<engine::Camera> _mainCamera;
    bool _isPortrait = false;
};

}  // namespace game
