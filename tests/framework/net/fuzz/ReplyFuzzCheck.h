#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/serial/Json.h"
#include "game/framework/net/Command.h"
#include "game/framework/net/CommandList.h"
#include "game/framework/net/CommandReplies.h"
#include "game/framework/net/CommandReply.h"
#include "game/framework/net/JsonSliceParser.h"

namespace reply_fuzz {

// Reads every reply it is handed the way a real command does, and notes which ones reached it.
class Reader : public game::Command {
public:
    Reader(std::multiset<int>* seen) : Command("reader"), seen_(seen) {}
    void ProcessReply(game::CommandReply& reply) override {
        seen_->insert(OrderNoId);
        (void)reply.Result.dump();
    }

private:
    std::multiset<int>* seen_;
};

// The reply parser's promises for one input; returns what was broken, or "" when all held:
// the sliced parse agrees with the ordinary one (both fail, or both give the same tree), and reading and
// consuming the replies neither throws nor hands a command more than one reply.
inline std::string CheckReply(std::string_view text) {
    const auto direct = game::CommandReplies::ParseDirect(text);
    game::JsonSliceParser sliced{std::string(text)};
    while (sliced.Step([] { return true; }) == game::JsonSliceParser::Status::Running) {
    }
    const bool slicedOk = sliced.status() == game::JsonSliceParser::Status::Done;
    if (slicedOk != direct.has_value()) {
        return std::string("the sliced parse ") + (slicedOk ? "accepted" : "refused") +
               " what the direct parse " + (direct ? "accepted" : "refused") + ": " + sliced.Error();
    }
    if (direct && sliced.Root() != *direct) {
        return "the sliced parse built another tree";
    }
    if (!direct) {
        return {};
    }
    std::multiset<int> seen;
    auto list = std::make_shared<game::CommandList>();
    for (int i = 0; i < 3; ++i) {
        list->Emplace<Reader>(&seen);
    }
    try {
        std::vector<game::CommandReply> replies;
        game::CommandReplies::ReadReplies(*direct, *list, replies);
        game::CommandReplies parsed(list, std::string(text), false);
        parsed.ConsumeReplies();
    } catch (const std::exception& e) {
        return std::string("reading the replies threw: ") + e.what();
    }
    for (int id = 0; id < 3; ++id) {
        if (seen.count(id) > 1) {
            return "a command got more than one reply";
        }
    }
    return {};
}

}  // namespace reply_fuzz
