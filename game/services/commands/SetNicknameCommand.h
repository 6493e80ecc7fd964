#pragma once

#include <string>

#include "game/framework/net/Command.h"

namespace game {

// "set_nickname": a nickname and avatar change; the accepted reply stores the new name data.
class SetNicknameCommand : public Command {
public:
    static constexpr const char* kType = "set_nickname";
    static constexpr const char* NickNameCountParam = "nickname_change_count";

    SetNicknameCommand(const std::string& name, const std::string& avatar, bool isChange);
    void ProcessReply(CommandReply& reply) override;

private:
    std::string _name;
    std::string _avatar;
};

}  // namespace game
