/*
 * Tweens the target's anchored y between its rest value, read at each enabling, and that value
 * plus height; disabling puts it back.
 */
#include "game/shell/widgets/BounceAnimation.h"

#include "engine/tween/Tweens.h"

namespace game {

void BounceAnimation::Awake() {
    if (!target) {
        target = dynamic_cast<engine::RectTransform*>(transform());
    }
    if (auto* t = target.get()) {
        originScale = t->localScale();
    }
}

void BounceAnimation::OnEnable() {
    auto* t = target.get();
    if (!t) {
        return;
    }
    // Stopped first, so no older tween competes with the new one.
    engine::Tweens::Kill(t);
    _restY = t->anchoredPosition().y;
    engine::Tweens::AnchorPosY(t, _restY + height, duration)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void BounceAnimation::OnDisable() {
    if (auto* t = target.get()) {
        engine::Tweens::Kill(t);
        // Only y is restored; x keeps its present value.
        t->setAnchoredPosition({t->anchoredPosition().x, _restY});
        t->setLocalScale(originScale);
    }
}

}  // namespace game
