/*
 * Loads the default mission table and stores it when the read succeeds.
 */
#include "game/services/data/GetMissionCommand.h"

#include "game/framework/log/LogConsole.h"
#include "game/services/data/DefaultTableReader.h"
#include "game/services/data/IMetaTableStore.h"

namespace game {

std::shared_ptr<MissionData> GetMissionCommand::GetDefaultMissionData(IMetaTableStore& persister) {
    // Logged before the read, so this line appears even when the table cannot be loaded.
    LogConsole::Message(" +++++++++++++++++ ");
    auto table = DefaultTableReader::Read<MissionData>(kResource, "GetMissionCommand");
    if (table)
        persister.SetMissionData(table, true);
    return table;
}

}  // namespace game
