#pragma once

#include "engine/ui/ScrollRect.h"

namespace game {

// The help window's strip of four pages, swiped sideways. The page shown is HomeManager's HelpIndex
// (2 to -1; the content stands at 640 x HelpIndex, so page 2 is the leftmost); drags share the home
// screen's drag owner with the vertical scrollers inside the pages.
class ScrollRectHorHelp : public engine::ScrollRect {
public:
    static constexpr int kFirstPage = 2;
    static constexpr int kLastPage = -1;

    static ScrollRectHorHelp* Instance() { return instance_; }

    float width = 640.f;
    float gap = 64.f;
    float ScreenKey = 0.f;
    float mouseStart = 0.f;
    float contentX = 0.f;
    int index = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void MoveToIndex();

private:
    static inline ScrollRectHorHelp* instance_ = nullptr;
};

}  // namespace game
