/*
 * Loads the default win-streak table and shares one object between the store and the caller; a
 * failed read leaves the store untouched.
 */
#include "game/services/data/GetWinStreakCommand.h"

#include "game/services/data/DefaultTableReader.h"
#include "game/services/data/IMetaTableStore.h"

namespace game {

std::shared_ptr<WinStreakData> GetWinStreakCommand::GetDefaultWinStreakData(IMetaTableStore& persister) {
    auto table = DefaultTableReader::Read<WinStreakData>(kResource, "GetWinStreakCommand");
    if (table)
        persister.SetWinStreakData(table, true);
    return table;
}

}  // namespace game
