#pragma once

#include <memory>
#include <string>

#include "game/services/data/MetaTableCommand.h"
#include "game/services/data/WinStreakData.h"

namespace game {

// The win-streak table. The game reads it from its default
// resource; the request asks the backend for its current copy.
class GetWinStreakCommand : public MetaTableCommand<WinStreakData> {
public:
    static constexpr const char* kCommandType = "get_win_streak_info";
    static constexpr const char* kResource = "WinStreak";

    // The request: "crm_id" the account's CRM id ("" when none), "is_mobile" 1.
    GetWinStreakCommand(IMetaTableStore& store, const std::string& crmId)
        : MetaTableCommand(kCommandType, store, crmId, &IMetaTableStore::SetWinStreakData) {}

    // Reads the resource "WinStreak", stores the table through the save accessors and returns it; null
    // (and nothing stored) when the resource is missing or broken.
    static std::shared_ptr<WinStreakData> GetDefaultWinStreakData(IMetaTableStore& persister);
};

}  // namespace game
