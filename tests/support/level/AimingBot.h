#pragma once

#include "tests/support/level/ReferencePlayer.h"

namespace testing_support {

// The aiming bot: traces the first ball's path for a fan of angles against the bricks now on the
// board and fires where the path meets the most (and the lowest) bricks.
class AimingBot : public ReferencePlayer {
public:
    explicit AimingBot(BoardDriver& sim) : ReferencePlayer(sim) {}

    float ChooseAngle() override;

protected:
    void OnVolley(bool brokeSomething) override;

private:
    float Score(float degrees);

    bool flip_ = false;
};

}  // namespace testing_support
