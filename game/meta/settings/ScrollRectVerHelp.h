#pragma once

#include "engine/ui/ScrollRect.h"

namespace game {

// Vertical scrolling inside one help page. The page strip hears every drag first: a drag that turned
// into a page swipe never scrolls, one that passed the vertical dead zone first never turns the page.
class ScrollRectVerHelp : public engine::ScrollRect {
public:
    float gap = 20.f;
    float mouseStart = 0.f;
    float contentY = 0.f;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
};

}  // namespace game
