#pragma once

#include "game/meta/home/LevelButtonBase.h"

namespace game {

// The gold pass's button: its dot while a reached pass step is unclaimed, the season's time left; when the
// season is over it hands its sweep to the automatic dialog chain.
class PassBtn : public LevelButtonBase {
public:
    int CurLevel = 0;
    void CheckGetAllBtn();
    // The season-end sweep: every unclaimed reward granted, a new season begun and saved with it, then
    // the collect-all popup, whose close goes on with the chain. Needs no live button.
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
