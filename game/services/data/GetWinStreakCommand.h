#pragma once

#include <memory>

#include "game/services/data/WinStreakData.h"

namespace game {

class IMetaTableStore;

// The win-streak table. The backend request of this table is never sent; only its default reader is used.
class GetWinStreakCommand {
public:
    static constexpr const char* kCommandType = "get_win_streak_info";
    static constexpr const char* kResource = "WinStreak";

    // Reads the resource "WinStreak", stores the table through the save accessors and returns it; null
    // (and nothing stored) when the resource is missing or broken.
    static std::shared_ptr<WinStreakData> GetDefaultWinStreakData(IMetaTableStore& persister);
};

}  // namespace game
