/*
 * Offers static makers that each return a new shared item, so callers need not set its fields one
 * by one.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/routine/IEnumerator.h"
#include "game/framework/animation/AnimationItem.h"

namespace game {

// Items of the usual kinds; fields not named keep their construction values.
class AnimationItemFactory {
public:
    using Routine = std::shared_ptr<engine::IEnumerator>;
    using Handler = std::function<void()>;

    // The routine pointer is taken by value and moved into the item, which then shares ownership
    // with whoever else holds a copy.
    static std::shared_ptr<AnimationItem> CreateWaitAllAnimation(std::string name, Routine routine);
    static std::shared_ptr<AnimationItem> CreateStopBasedAnimation(std::string name, Routine routine);
    static std::shared_ptr<AnimationItem> CreateStopBasedAnimationWithType(std::string name, Routine routine,
                                                                           AnimationItemType itemType);
    static std::shared_ptr<AnimationItem> CreateIgnorableAnimation(std::string name, Routine routine);
    // Leaves both the routine and the wait duration unset; the name and the priority are all it is
    // given.
    static std::shared_ptr<AnimationItem> CreateDynamicBlockingAnimation(std::string name);
    static std::shared_ptr<AnimationItem> CreateEmptyAnimation();
    // A duration alone picks this overload; a second argument, an item type or a callable, picks
    // between the next two.
    static std::shared_ptr<AnimationItem> CreateBlockingAnimation(float blockingDuration);
    static std::shared_ptr<AnimationItem> CreateBlockingAnimation(float blockingDuration,
                                                                  AnimationItemType exceptionalType);
    // The handler is attached to the end event before the item is returned, so it is in place when
    // the item is first played.
    static std::shared_ptr<AnimationItem> CreateBlockingAnimation(float blockingDuration, Handler handler);
    static std::shared_ptr<AnimationItem> CreateBlockingAnimationWithName(std::string name,
                                                                          float blockingDuration,
                                                                          Handler handler, bool forceWait);
};

}  // namespace game
