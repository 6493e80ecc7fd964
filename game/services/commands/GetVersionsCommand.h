#pragma once

#include "game/framework/net/Command.h"

namespace game {

// "get_client_versions": the newest, forced and suggested versions per store, for the version service.
class GetVersionsCommand : public Command {
public:
    static constexpr const char* kType = "get_client_versions";

    GetVersionsCommand() : Command(kType) {}
    void ProcessReply(CommandReply& reply) override;
};

}  // namespace game
