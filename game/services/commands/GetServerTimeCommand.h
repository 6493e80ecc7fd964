#pragma once

#include <cstdint>

#include "game/framework/net/Command.h"

namespace game {

// "get_server_time": the server clock, applied only while the focus session it was asked in lasts.
class GetServerTimeCommand : public Command {
public:
    static constexpr const char* kType = "get_server_time";

    GetServerTimeCommand();
    void ProcessReply(CommandReply& reply) override;

private:
    std::int32_t _focusSeesionId = 0;
};

}  // namespace game
