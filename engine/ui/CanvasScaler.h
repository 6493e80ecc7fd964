#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// How a root canvas turns screen pixels into canvas units. ScaleWithScreenSize keeps the reference
// resolution in view, matching the width (0), the height (1) or a blend of both in log space.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode() const { return mode_; }
    void setUiScaleMode(ScaleMode m) { mode_ = m; }
    Vector2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vector2 r) { reference_ = r; }
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = m < 0.f ? 0.f : (m > 1.f ? 1.f : m); }
    // Used by ConstantPixelSize.
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float f) { scaleFactor_ = f > 0.f ? f : 1.f; }

    // Canvas units to pixels for a screen of that size.
    float ScaleFor(float screenWidth, float screenHeight) const;

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 reference_{720.f, 1280.f};
    float match_ = 0.f;
    float scaleFactor_ = 1.f;
};

}  // namespace engine
