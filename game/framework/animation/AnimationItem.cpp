/*
 * Decides whether an item must hold back the one after it, and raises the item's start and end
 * events.
 */
#include "game/framework/animation/AnimationItem.h"

namespace game {

bool AnimationItem::ShouldWait(const AnimationItem* next) const {
    // A missing or untyped next item is never held back, not even with the force flag set.
    if (!next || next->AnimationItemType() == game::AnimationItemType::None) {
        return false;
    }
    return _forceWait || _animationItemType == game::AnimationItemType::None ||
           _animationItemType != next->AnimationItemType();
}

void AnimationItem::TriggerAnimationStartEvents() {
    if (!OnAnimationStarted.Empty()) {
        OnAnimationStarted.Invoke();
    }
}

void AnimationItem::TriggerAnimationEndedEvents() {
    if (!OnAnimationEnded.Empty()) {
        OnAnimationEnded.Invoke();
    }
}

}  // namespace game
