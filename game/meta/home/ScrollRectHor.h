#pragma once

#include "game/meta/home/PageStrip.h"

namespace game {

// The home page's horizontal strip of five pages, at HomeManager's index (-2 to 2).
class ScrollRectHor : public PageStrip {
public:
    static ScrollRectHor* Instance() { return instance_; }

    int state = 0;

    void OnEnable() override;
    void OnDestroy() override;

protected:
    int Page() const override;
    void SetPage(int page) override;
    int LowestPage() const override;
    int HighestPage() const override;

private:
    static inline ScrollRectHor* instance_ = nullptr;
};

}  // namespace game
