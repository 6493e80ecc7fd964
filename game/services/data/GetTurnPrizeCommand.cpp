#include "game/services/data/GetTurnPrizeCommand.h"

#include "game/services/data/DefaultTableReader.h"
#include "game/services/persistence/IDataPersister.h"

namespace game {

std::shared_ptr<WheelPrizeData> GetTurnPrizeCommand::GetDefaultWheelPrizeData(IDataPersister& persister) {
    auto table = DefaultTableReader::Read<WheelPrizeData>(kResource, "GetTurnPrizeCommand");
    if (table)
        persister.SetWheelPrizeData(table, true);
    return table;
}

}  // namespace game
