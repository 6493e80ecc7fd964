/*
 * Fills the wheel-prize table from the default resource and hands the store the same shared table
 * the caller gets, so both see one object.
 */
#include "game/services/data/GetTurnPrizeCommand.h"

#include "game/services/data/DefaultTableReader.h"
#include "game/services/data/IMetaTableStore.h"

namespace game {

std::shared_ptr<WheelPrizeData> GetTurnPrizeCommand::GetDefaultWheelPrizeData(IMetaTableStore& persister) {
    auto table = DefaultTableReader::Read<WheelPrizeData>(kResource, "GetTurnPrizeCommand");
    if (table)
        persister.SetWheelPrizeData(table, true);
    return table;
}

}  // namespace game
