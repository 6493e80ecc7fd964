/*
 * Loads the default sign-in table and passes it to the store before returning it; after a failed
 * read the store is not called at all.
 */
#include "game/services/data/GetDailiyCheckInCommad.h"

#include "game/services/data/DefaultTableReader.h"
#include "game/services/data/IMetaTableStore.h"

namespace game {

std::shared_ptr<DailyCheckInData> GetDailiyCheckInCommad::GetDefaultDailyCheckInData(
    IMetaTableStore& persister) {
    auto table = DefaultTableReader::Read<DailyCheckInData>(kResource, "GetDailiyCheckInCommad");
    if (table)
        persister.SetDailyCheckInData(table, true);
    return table;
}

}  // namespace game
