/*
 * Runs a pooled effect once per activation: OnEnable starts the subclass's Play and a timer that
 * hands the object back, while GrowThenFade gives subclasses a scale and fade animation that can
 * be restarted.
 */
#include "game/level/board/TimedEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Yield.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "game/level/board/BoardManager.h"
#include "game/services/pool/ObjectPoolDicManager.h"

namespace game {

void TimedEffect::OnEnable() {
    Play();
    StartCoroutine(CoReturn(), "TimedEffect");
}

void TimedEffect::GrowThenFade(engine::Vector3 startScale, float growSeconds, engine::Ease ease, float delay,
                               float duration) {
    engine::Transform* t = transform();
    engine::Tweens::Kill(t);
    t->setLocalScale(startScale);
    engine::Tweens::Scale(t, 1.f, growSeconds).SetEase(ease);
    // Every sprite back to its first colour, then out.
    if (colours_.empty()) {
        // The colours are recorded on the first call, before this method has faded anything. Read
        // again on a later use, they would be the faded-out ones and the effect would stay
        // invisible.
        for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            colours_.emplace_back(r, r->color());
        }
    }
    for (auto& [renderer, colour] : colours_) {
        if (renderer) {
            engine::Tweens::Kill(renderer.get());
            renderer->setColor(colour);
            engine::RenderTweens::Fade(renderer.get(), 0.f, duration).SetDelay(delay);
        }
    }
}

engine::Routine TimedEffect::CoReturn() {
    // lifetime_ has to cover the fade's delay plus its duration, or the effect is released
    // mid-fade.
    co_yield engine::WaitForSeconds{lifetime_};
    BoardManager::ReleaseEffect(gameObject());
}

}  // namespace game
