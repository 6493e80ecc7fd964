#pragma once

#include "game/level/boosters/BoosterButtonHandler.h"

namespace game {

// The double-ball button: on for one volley, in which every ball flies with a mirrored twin. The
// board does the doubling; this keeps the button and how many balls were added.
class DoubleBallHandler : public BoosterButtonHandler {
public:
    // Shown on the balls while the doubled volley waits and flies.
    engine::Ref<engine::GameObject> raderParticle;

    DoubleBallHandler();
    void Init(int currentLevel) override;
    void OnDisable() override;
    void Use(int ballCount);
    void Release();
    bool IsUse() const { return isUse_; }
    // Balls added for the doubled volley, removed again at its end.
    int BallCount() const { return ballCount_; }

private:
    bool isUse_ = false;
    int ballCount_ = 0;
};

}  // namespace game
