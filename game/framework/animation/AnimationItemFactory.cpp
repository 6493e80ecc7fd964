/*
 * Builds animation items by filling in a fresh one and handing it out under shared ownership. The
 * public makers go through one helper, directly or by way of another maker, and differ in
 * priority, type, routine and wait duration; some also subscribe a handler to the end event. Items
 * made without a routine return null from Play, so whoever plays them has to allow for that.
 */
#include "game/framework/animation/AnimationItemFactory.h"

#include <utility>

namespace game {
namespace {

using Priority = AnimationItem::AnimationItemPriority;

// Arguments left out make the item untyped and without a wait. An untyped item answers true to
// ShouldWait before any typed one.
std::shared_ptr<AnimationItem> Make(std::optional<std::string> name, AnimationItemFactory::Routine routine,
                                    Priority priority, AnimationItemType type = AnimationItemType::None,
                                    float waitDuration = 0.f) {
    auto item = std::make_shared<AnimationItem>();
    item->Name(std::move(name));
    item->DelayedCoroutine = std::move(routine);
    item->Priority(priority);
    item->AnimationItemType(type);
    item->WaitDuration(waitDuration);
    return item;
}

}  // namespace

std::shared_ptr<AnimationItem> AnimationItemFactory::CreateWaitAllAnimation(std::string name,
                                                                            Routine routine) {
    return Make(std::move(name), std::move(routine), Priority::WaitAll);
}

std::shared_ptr<AnimationItem> AnimationItemFactory::CreateStopBasedAnimation(std::string name,
                                                                              Routine routine) {
    return Make(std::move(name), std::move(routine), Priority::Stop);
}

std::shared_ptr<AnimationItem> AnimationItemFactory::CreateStopBasedAnimationWithType(
    std::string name, Routine routine, AnimationItemType itemType) {
    // With a type other than None, ShouldWait is false for a next item of the same type and true
    // for one of another type.
    return Make(std::move(name), std::move(routine), Priority::Stop, itemType);
}

std::shared_ptr<AnimationItem> AnimationItemFactory::CreateIgnorableAnimation(std::string name,
                                                                              Routine routine) {
    return Make(std::move(name), std::move(routine), Priority::Ignore);
}

std::shared_ptr<AnimationItem> AnimationItemFactory::CreateDynamicBlockingAnimation(std::string name) {
    return Make(std::move(name), nullptr, Priority::Dynamic);
}

std::shared_ptr<AnimationItem> AnimationItemFactory::CreateEmptyAnimation() {
    return Make(std::nullopt, nullptr, Priority::Stop);
}

std::shared_ptr<AnimationItem> AnimationItemFactory::CreateBlockingAnimation(float blockingDuration) {
    return Make(std::nullopt, nullptr, Priority::Stop, AnimationItemType::None, blockingDuration);
}

std::shared_ptr<AnimationItem> AnimationItemFactory::CreateBlockingAnimation(
    float blockingDuration, AnimationItemType exceptionalType) {
    // The type names the exception: ShouldWait does not hold back a next item of that type, but
    // does hold back other typed items.
    return Make(std::nullopt, nullptr, Priority::Stop, exceptionalType, blockingDuration);
}

std::shared_ptr<AnimationItem> AnimationItemFactory::CreateBlockingAnimation(float blockingDuration,
                                                                             Handler handler) {
    // One argument selects the overload without a handler, so this does not call itself.
    auto item = CreateBlockingAnimation(blockingDuration);
    item->OnAnimationEnded.Subscribe(std::move(handler));
    return item;
}

std::shared_ptr<AnimationItem> AnimationItemFactory::CreateBlockingAnimationWithName(std::string name,
                                                                                     float blockingDuration,
                                                                                     Handler handler,
                                                                                     bool forceWait) {
    auto item = Make(std::move(name), nullptr, Priority::Stop, AnimationItemType::None, blockingDuration);
    // The item is untyped, so ShouldWait is already true before a typed item; the flag would alter
    // that answer only once a type is set.
    item->ForceWait(forceWait);
    item->OnAnimationEnded.Subscribe(std::move(handler));
    return item;
}

}  // namespace game
