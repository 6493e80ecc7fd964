/*
 * Loads the default ball catalogue and stores it; the class name passed to the reader labels the
 * crash report if parsing fails.
 */
#include "game/services/data/GetShopBallInfoCommand.h"

#include "game/services/data/DefaultTableReader.h"
#include "game/services/data/IMetaTableStore.h"

namespace game {

std::shared_ptr<ShopBallData> GetShopBallInfoCommand::GetDefaultShopBallData(IMetaTableStore& persister) {
    auto table = DefaultTableReader::Read<ShopBallData>(kResource, "GetShopBallInfoCommand");
    if (table)
        persister.SetShopBallData(table, true);
    return table;
}

}  // namespace game
