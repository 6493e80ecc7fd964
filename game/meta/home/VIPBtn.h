#pragma once

#include "game/meta/home/LevelButtonBase.h"

namespace game {

// The weekly VIP's button: its dot while VIP runs and today's claim waits, the VIP time left on its timer.
class VIPBtn : public LevelButtonBase {
public:
    bool ShouldShow() const override;
    void UpdateState() override;
    void OnClick() override;

protected:
    void FirstStart() override;

private:
    engine::Routine Tick();
};

}  // namespace game
