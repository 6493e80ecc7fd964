#pragma once

#include <optional>

#include "game/services/data/GameConstants.h"
#include "game/services/persistence/GiftEvent.h"

namespace game {

// Whether the limited-time pack is offered: after a struggle on a high level a local gift event of
// a day starts, and the pack is offered while it runs and was not bought (the preference "Page1").
class LimitedTimePackHelper {
public:
    LimitedTimePackHelper() = delete;

    static constexpr const char* kBoughtKey = "Page1";
    static constexpr long kOfferSeconds = GameConstants::SalePackageDurationTime;

    static bool ShouldDisplay(int wonLevel);
    // From level 60 on, for a level tried more than five times.
    static bool ShouldDisplayForLevel(int level);
    // After a result of level: when the pack is due and no offer runs, records the day's offer and
    // clears the bought flag; true when the caller should open the pack now.
    static bool StartOfferAfterLevel(int level);
    // The running offer's event, or none.
    static std::optional<GiftEvent> RunningEvent();
    // An offer runs with time left and the pack was not bought.
    static bool IsOffered();
    static bool IsBought();
    static void MarkBought();
    static void BuyPackageCancel() {}
    static void BuyPackageConfirm() {}
    static void CreateLocalGiftEvent() {}
};

}  // namespace game
