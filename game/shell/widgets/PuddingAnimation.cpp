/*
 * Loops a scale tween on the target while enabled and restores the scale read in Awake when
 * disabled.
 */
#include "game/shell/widgets/PuddingAnimation.h"

#include "engine/tween/Tweens.h"

namespace game {

void PuddingAnimation::Awake() {
    if (!target) {
        target = transform();
    }
    originScale = target->localScale();
}

void PuddingAnimation::OnEnable() {
    auto* t = target.get();
    if (!t) {
        return;
    }
    engine::Tweens::Kill(t);
    // The x and y are end values, not multipliers: a target at scale 2 shrinks to 1.02. Its z
    // stays.
    const engine::Vector3 end{scaleFactor.x, scaleFactor.y, t->localScale().z};
    engine::Tweens::Scale(t, end, duration)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void PuddingAnimation::OnDisable() {
    if (auto* t = target.get()) {
        engine::Tweens::Kill(t);
        t->setLocalScale(originScale);
    }
}

}  // namespace game
