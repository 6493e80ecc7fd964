#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

// A pooled effect that goes back to the effect pool a fixed time after each time it is switched on.
// It stays active (so the pool does not hand it out) until then; every new use starts a full lifetime.
class TimedEffect : public engine::Component {
public:
    void OnEnable() override;

protected:
    explicit TimedEffect(float lifetime) : lifetime_(lifetime) {}
    virtual void Play() {}

private:
    engine::Routine CoReturn();
    float lifetime_;
};

}  // namespace game
