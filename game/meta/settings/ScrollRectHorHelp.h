#pragma once

#include "game/meta/home/PageStrip.h"

namespace game {

// The help window's strip of four pages, swiped sideways. The page shown is HomeManager's HelpIndex
// (2 to -1; the content stands at 640 x HelpIndex, so page 2 is the leftmost); drags share the home
// screen's drag owner with the vertical scrollers inside the pages.
class ScrollRectHorHelp : public PageStrip {
public:
    static constexpr int kFirstPage = 2;
    static constexpr int kLastPage = -1;

    static ScrollRectHorHelp* Instance() { return instance_; }

    ScrollRectHorHelp() { width = 640.f; }

    void OnEnable() override;
    void OnDestroy() override;

protected:
    int Page() const override;
    void SetPage(int page) override;
    int LowestPage() const override { return kLastPage; }
    int HighestPage() const override { return kFirstPage; }

private:
    static inline ScrollRectHorHelp* instance_ = nullptr;
};

}  // namespace game
