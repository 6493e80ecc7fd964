#pragma once

namespace game {

// Whether the limited-time pack is offered after a won level.
class LimitedTimePackHelper {
public:
    LimitedTimePackHelper() = delete;

    static bool ShouldDisplay(int wonLevel);
    // From level 60 on, for a level tried more than five times.
    static bool ShouldDisplayForLevel(int level);
    static void BuyPackageCancel() {}
    static void BuyPackageConfirm() {}
    static void CreateLocalGiftEvent() {}
};

}  // namespace game
