#include "game/services/data/GetGoldPassCommand.h"

#include "game/services/data/DefaultTableReader.h"
#include "game/services/persistence/IDataPersister.h"

namespace game {

std::shared_ptr<GoldPassData> GetGoldPassCommand::GetDefaultWinStreakData(IDataPersister& persister) {
    auto table = DefaultTableReader::Read<GoldPassData>(kResource, "GetGoldPassCommand");
    if (table)
        persister.SetGoldPassData(table, true);
    return table;
}

}  // namespace game
