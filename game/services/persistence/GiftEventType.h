#pragma once

#include <cstdint>

namespace game {

// The kinds of timed gift events; only the package event runs in this game.
enum class GiftEventType : std::int32_t {
    ChestGiftEvent = 1,
    PackageGiftEvent = 2,
    MapGiftEvent = 3,
    TreasureHuntGiftEvent = 4,
    TreeHouseGiftEvent = 5,
    CrownEvent = 6,
    TreasureEvent = 7,
};

}  // namespace game
