/*
 * Works out how many pixels one canvas unit covers.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(float w, float h) const {
    if (mode_ == ScaleMode::ConstantPixelSize || reference_.x <= 0.f || reference_.y <= 0.f || w <= 0.f ||
        h <= 0.f) {
        return mode_ == ScaleMode::ConstantPixelSize ? scaleFactor_ : 1.f;
    }
    const float lw = std::log2(w / reference_.x);
    const float lh = std::log2(h / reference_.y);
    // For reference 720x1280, screen 1440x1280 and match 0.5, lw is 1, lh is 0 and the scale is
    // 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * match_);
}

}  // namespace engine
