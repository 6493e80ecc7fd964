/*
 * Loads the default gold-pass table and stores it; nothing is cached here, so each call reads and
 * parses the resource again.
 */
#include "game/services/data/GetGoldPassCommand.h"

#include "game/services/data/DefaultTableReader.h"
#include "game/services/data/IMetaTableStore.h"

namespace game {

std::shared_ptr<GoldPassData> GetGoldPassCommand::GetDefaultWinStreakData(IMetaTableStore& persister) {
    auto table = DefaultTableReader::Read<GoldPassData>(kResource, "GetGoldPassCommand");
    if (table)
        persister.SetGoldPassData(table, true);
    return table;
}

}  // namespace game
