/*
 * Builds the start-up commands as one list and sends them in one backend call. Create fixes their
 * order, and Send takes ownership of the store command and passes it on to Create.
 */
#include "game/services/commands/StartupBatch.h"

#include "game/framework/net/BackendCaller.h"
#include "game/services/commands/GetGlobalLeaderboardCommand.h"
#include "game/services/commands/GetServerTimeCommand.h"
#include "game/services/commands/GetVersionsCommand.h"
#include "game/services/commands/SyncInventoryCommand.h"
#include "game/services/commands/SyncProgessCommand.h"

namespace game {

std::shared_ptr<CommandList> StartupBatch::Create(std::unique_ptr<Command> storeCommand) {
    auto list = std::make_shared<CommandList>();
    list->Emplace<SyncProgessCommand>(true, SyncProgessCommand::kType);
    list->Emplace<SyncInventoryCommand>();
    // A null store command leaves the list with five entries in the same order.
    if (storeCommand) {
        list->Add(std::move(storeCommand));
    }
    list->Emplace<GetVersionsCommand>();
    list->Emplace<GetServerTimeCommand>();
    list->Emplace<GetGlobalLeaderboardCommand>();
    return list;
}

void StartupBatch::Send(std::unique_ptr<Command> storeCommand, std::function<void(BackendCallResult)> done) {
    BackendCaller::DoCallAsync(
        Create(std::move(storeCommand)),
        [done = std::move(done)](BackendCallResult result, std::shared_ptr<CommandReplies> replies) {
            // The replies are consumed before done runs, so done sees the updated data. It also
            // runs after a failed call, with nothing applied, and an empty done is skipped.
            if (result == BackendCallResult::SUCCESS && replies) {
                replies->ConsumeReplies();
            }
            if (done) {
                done(result);
            }
        },
        true, false, false, LifeTime::App);
}

}  // namespace game
