#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips drawing and pointer hits of the children to this object's rect.
class RectMask2D : public Component {};

// Clips like RectMask2D (to the rect, not the graphic's shape); the object's own graphic shows only
// when showMaskGraphic is set.
class Mask : public Component {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void setShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
