#pragma once

#include "game/level/board/TimedEffect.h"

namespace game {

// The crown burst where a pre-level booster puts an item on the board: its rays fly out and fade when
// the item lands (GenericBlockExplodeParticle); back to the effect pool 3.5 s after it was taken.
class CrownItemParticles : public TimedEffect {
public:
    static constexpr const char* kName = "CrownItemParticles";
    static constexpr float kLifetime = 3.5f;
    static constexpr float kBurstTime = 0.6f;

    CrownItemParticles() : TimedEffect(kLifetime) {}
    void GenericBlockExplodeParticle();

protected:
    // Taken from the pool, it waits unseen until the item lands.
    void Play() override;
};

}  // namespace game
