#pragma once

#include "engine/ui/LayoutGroup.h"

namespace game {

// A side column of feature buttons: lays them out top-down and scales itself down, never up, so that
// its shown buttons, names and timers fit between the page's bars in a window wider than 9:16. It fits
// in the layout pass, where the page already has the window's size; while its layout is off (an unlock
// tutorial has lifted one of its buttons) the scale holds, so the lifted button keeps its size and place.
class FeatureColumn : public engine::VerticalLayoutGroup {
public:
    float top = 0.f;     // from the page's top edge to the column's top
    float bottom = 0.f;  // kept free above the page's bottom edge

    void SetLayout() override;
};

}  // namespace game
