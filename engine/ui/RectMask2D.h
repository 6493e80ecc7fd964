#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips drawing and pointer hits of the children to this object's rect.
class RectMask2D : public Component {
public:
    static constexpr std::uint32_t kKind = component_kind::kRectMask2D;
    RectMask2D() { addKind(kKind); }
};

// Clips like RectMask2D (to the rect, not the graphic's shape); the object's own graphic shows only
// when showMaskGraphic is set.
class Mask : public Component {
public:
    static constexpr std::uint32_t kKind = component_kind::kMask;
    Mask() { addKind(kKind); }
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void setShowMaskGraphic(bool v) { SetDrawn(showMaskGraphic_, v); }

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
