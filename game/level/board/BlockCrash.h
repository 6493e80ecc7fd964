#pragma once

#include "game/level/board/TimedEffect.h"

namespace game {

// The brick-break effect: shards fly out and fade; back to the pool after 2 s.
class BlockCrash : public TimedEffect {
public:
    static constexpr float kLifetime = 2.f;
    BlockCrash() : TimedEffect(kLifetime) {}

protected:
    void Play() override;
};

}  // namespace game
