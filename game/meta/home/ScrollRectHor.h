#pragma once

#include "engine/ui/ScrollRect.h"

namespace game {

// The home page's horizontal strip of five pages. Its own dragging is replaced: past a dead zone of a
// tenth of the screen width the content follows the finger, and a drag of more than four tenths moves
// one page; a drag that a vertical scroll view took first never moves the strip.
class ScrollRectHor : public engine::ScrollRect {
public:
    static ScrollRectHor* Instance() { return instance_; }

    float width = 720.f;
    float ScreenKey = 0.f;
    float mouseStart = 0.f;
    float contentX = 0.f;
    float gap = 64.f;
    int index = 0;
    int state = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    // Eases the content to the page of HomeManager's index in 0.3 s.
    void MoveToIndex();

private:
    // Screen pixels to canvas units, so the strip keeps pace with the finger at any window size.
    float PixelsToUnits(float pixels) const;

    static inline ScrollRectHor* instance_ = nullptr;
};

}  // namespace game
