#pragma once

#include <cstdint>
#include <string>

#include "engine/text/DateTime.h"
#include "game/services/persistence/GiftEventType.h"

namespace game {

// Gift events the game records for itself, with no backend behind them (the limited-time pack's 24
// hours). They live in the framework store's gift-event list beside any downloaded ones, one id per
// local hour and kind, so a second offer within the hour updates the first. Main thread only.
class FakeNetWorkHelper {
public:
    FakeNetWorkHelper() = delete;

    static constexpr const char* kAppVersion = "1.0.0";

    // duration in seconds; maxLevel 0 admits every level from minLevel up.
    static void AddLocalGiftEvent(GiftEventType eventType, engine::DateTime startDataTime,
                                  std::int64_t duration, const std::string& eventData, int minLevel,
                                  int maxLevel, int eventVersion);
    // The id an event of that kind made at that local time gets: "yyMMddHH" + type x 100,000,000.
    static int LocalEventId(GiftEventType eventType, engine::DateTime localTime);
    static std::string TypeName(GiftEventType eventType);
};

}  // namespace game
