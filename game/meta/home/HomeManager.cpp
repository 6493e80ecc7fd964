/*
 * Holds the shown page and the help page for the whole scene and announces changes with
 * PageSwitch. The event carries no value, so listeners read the index back from the instance.
 */
#include "game/meta/home/HomeManager.h"

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/services/events/EventCenter.h"

namespace game {

void HomeManager::Awake() {
    if (instance_ && instance_ != this) {
        LogManager::Warning(LogTags::GENERAL, "HomeManager > a second home page replaces the first");
    }
    instance_ = this;
}

void HomeManager::OnDestroy() {
    // A replaced page can be destroyed after its successor woke; the test keeps the newer one
    // registered.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void HomeManager::SetIndex(int value) {
    if (value < kMinIndex || value > kMaxIndex) {
        LogManager::Warning(LogTags::GENERAL, "HomeManager > page {0} does not exist; staying on {1}", value,
                            index);
    } else {
        index = value;
    }
    EventCenter::BroadCast(EventType::PageSwitch);
}

void HomeManager::SetHelpIndex(int value) {
    // Stored before the broadcast, so a listener that reads it back gets the new page.
    HelpIndex = value;
    EventCenter::BroadCast(EventType::PageSwitch);
}

}  // namespace game
