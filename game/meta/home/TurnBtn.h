#pragma once

#include "game/meta/home/LevelButtonBase.h"

namespace game {

// The prize wheel's button: its dot while a spin is free (VIP spins left, or the video wait over), the video
// wait's timer while it runs.
class TurnBtn : public LevelButtonBase {
public:
    void CheckState();
    bool ShouldShow() const override;
    void UpdateState() override;
    void OnClick() override;

protected:
    void FirstStart() override;

private:
    engine::Routine Tick();
};

}  // namespace game
