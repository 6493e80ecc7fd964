#pragma once

#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// A pooled effect that goes back to the effect pool a fixed time after each time it is switched on.
// It stays active (so the pool does not hand it out) until then; every new use starts a full lifetime.
class TimedEffect : public engine::Component {
public:
    void OnEnable() override;

protected:
    explicit TimedEffect(float lifetime) : lifetime_(lifetime) {}
    virtual void Play() {}
    // Grows from startScale to full size, then fades every sprite out over fadeSeconds after fadeDelay.
    void GrowThenFade(engine::Vector3 startScale, float growSeconds, engine::Ease ease, float fadeDelay,
                      float fadeSeconds);

private:
    engine::Routine CoReturn();
    float lifetime_;
    std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, engine::Color>> colours_;
};

}  // namespace game
