#pragma once

#include "game/meta/home/LevelButtonBase.h"

namespace game {

// The sign-in button: its dot while today's sign-in waits, else the time to the next local midnight. Its
// first start marks the sign-in as unlocked.
class SignBtn : public LevelButtonBase {
public:
    bool ShouldShow() const override;
    void UpdateState() override;
    void OnClick() override;

protected:
    void FirstStart() override;

private:
    engine::Routine UpdateTime();
};

}  // namespace game
