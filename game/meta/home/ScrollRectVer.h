#pragma once

#include "engine/ui/ScrollRect.h"

namespace game {

class PageStrip;

// A vertical scroll view inside a home page (the level map). It shares each drag with the page strip,
// which hears it first: a drag that turned into a page swipe never scrolls, one that passed the vertical
// dead zone first never pages.
class ScrollRectVer : public engine::ScrollRect {
public:
    float gap = 20.f;
    float mouseStart = 0.f;
    float contentY = 0.f;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    // The strip this view shares its drags with: the home page's.
    virtual PageStrip* Strip() const;
};

}  // namespace game
