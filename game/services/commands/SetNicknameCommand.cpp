/*
 * Sends a nickname and avatar to the backend and stores them locally once they are accepted. The
 * command keeps its own copies, because the stored values come from the request and not from the
 * reply.
 */
#include "game/services/commands/SetNicknameCommand.h"

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/CommandReply.h"
#include "game/services/HelperLocator.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/persistence/IDataPersister.h"

namespace game {

SetNicknameCommand::SetNicknameCommand(const std::string& name, const std::string& avatar, bool isChange)
    : Command(kType), _name(name), _avatar(avatar) {
    AddParam("nick", name);
    AddParam("avatar", avatar);
    // The parameter is left out, not sent as false, when this is no change.
    if (isChange) {
        AddParam("is_change", true);
    }
}

void SetNicknameCommand::ProcessReply(CommandReply& reply) {
    if (!reply.Success) {
        return;
    }
    // The count is carried over as it is, because SetNameData replaces the whole record.
    const int changeCount = HelperLocator::UserAccountHelper().GetNameChangeCount();
    HelperLocator::GetIDataPersister().SetNameData(NameData(_name, changeCount, _avatar), false);
    LogManager::Debug(LogTags::USER_INFO, "Set nickname was successful: nickname: {0}, changeCount: {1}",
                      _name, changeCount);
}

}  // namespace game
