#pragma once

#include "engine/ui/ScrollRect.h"

namespace game {

// A horizontal strip of pages moved by hand, the home page's and the help window's: past a dead zone of
// a tenth of the screen width the content follows the finger, a drag of more than four tenths turns one
// page, and a drag that a vertical scroll view took first never moves the strip. The page shown is kept
// elsewhere (HomeManager); the content stands at width x page. Listens to PageSwitch while enabled.
class PageStrip : public engine::ScrollRect {
public:
    float width = 720.f;
    float ScreenKey = 0.f;
    float mouseStart = 0.f;
    float contentX = 0.f;
    float gap = 64.f;
    int index = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    // Eases the content to the page shown in 0.3 s.
    void MoveToIndex();

protected:
    virtual int Page() const = 0;
    virtual void SetPage(int page) = 0;
    // The pages run from LowestPage() to HighestPage(); a drag to the left lowers the page.
    virtual int LowestPage() const = 0;
    virtual int HighestPage() const = 0;

private:
    // Screen pixels to canvas units, so the strip keeps pace with the finger at any window size.
    float PixelsToUnits(float pixels) const;
};

}  // namespace game
