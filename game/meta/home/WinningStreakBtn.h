#pragma once

#include "game/meta/home/LevelButtonBase.h"

namespace game {

// The win streak's button: the current streak, its dot while a reached box is unclaimed, the season's time
// left; when the season is over it hands its sweep to the automatic dialog chain.
class WinningStreakBtn : public LevelButtonBase {
public:
    engine::Ref<engine::Text> Count;
    int SucceedIndex = 0;
    void OnEnable() override;
    bool HaveClaim();
    // The season-end sweep, as the gold pass's; the grand chest is not part of it.
    static void Reset();
    bool ShouldShow() const override;
    void UpdateState() override;
    void OnClick() override;

protected:
    void FirstStart() override;

private:
    engine::Routine Tick();
};

}  // namespace game
