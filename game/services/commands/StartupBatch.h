#pragma once

#include <functional>
#include <memory>

#include "game/framework/net/BackendCallResult.h"
#include "game/framework/net/CommandList.h"

namespace game {

// The batch sent once after the first successful login: progress, inventory, store packages, client
// versions, server time and the leaderboard. The shell sends it and goes on to the main scene
// whatever the result.
class StartupBatch {
public:
    // The six commands in their order; storeCommand is the store's "get_and_products" (left out when
    // null).
    static std::shared_ptr<CommandList> Create(std::unique_ptr<Command> storeCommand);
    // Sends the batch as an application task without an overlay; the replies are applied only when
    // the call succeeds, then done runs with the result.
    static void Send(std::unique_ptr<Command> storeCommand, std::function<void(BackendCallResult)> done);
};

}  // namespace game
