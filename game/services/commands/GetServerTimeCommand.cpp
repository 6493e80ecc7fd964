/*
 * Asks the server for its time and passes it to TimeHelper. The constructor notes the focus
 * session, and a reply that arrives in another session is dropped.
 */
#include "game/services/commands/GetServerTimeCommand.h"

#include "game/framework/net/CommandReply.h"
#include "game/framework/net/JsonNode.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/time/TimeHelper.h"

namespace game {

GetServerTimeCommand::GetServerTimeCommand() : Command(kType) {
    _focusSeesionId = HelperLocator::SessionDataHelper().FocusSessionId;
}

void GetServerTimeCommand::ProcessReply(CommandReply& reply) {
    if (!reply.Success || HelperLocator::SessionDataHelper().FocusSessionId != _focusSeesionId) {
        return;
    }
    std::int32_t ts = 0;
    // A reply without a usable "ts" leaves the clock alone instead of setting it to 0.
    if (JsonNode::TryGetInt(reply.Result, "ts", ts)) {
        TimeHelper::SetServerTime(ts);
    }
}

}  // namespace game
