#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/net/CommandList.h"
#include "game/framework/net/CommandReply.h"

namespace game {

// The parsed reply of one request: its results in the order of the reply array, each matched to its
// command by id. With asyncParse the text is parsed over several frames and IsReady changes later.
class CommandReplies {
public:
    static constexpr std::int32_t kParsing = 0;
    static constexpr std::int32_t kReady = 1;
    static constexpr std::int32_t kUnreadable = -1;

    CommandReplies(std::shared_ptr<CommandList> commandList, std::string text, bool asyncParse);

    CommandReply& operator[](int i) { return state_->replies.at(static_cast<std::size_t>(i)); }
    int Count() const { return static_cast<int>(state_->replies.size()); }
    std::int32_t IsReady() const { return state_->isReady; }
    void SetIsReady(std::int32_t value) { state_->isReady = value; }

    auto begin() { return state_->replies.begin(); }
    auto end() { return state_->replies.end(); }

    // Hands every reply to its command's ProcessReply, in reply order; one failing reply does not stop
    // the others.
    void ConsumeReplies();

    // The parse of a reply at once: the JSON reader's, except that a NUL byte anywhere makes the text
    // unreadable (the reader would take it for the end of the text and ignore what follows).
    static std::optional<engine::Json> ParseDirect(std::string_view text);

    // Walks a parsed reply array into replies (also used by the synchronous path and the fuzz target).
    // Returns false when the root is not an array of objects; replies read before stay.
    static bool ReadReplies(const engine::Json& root, const CommandList& commandList,
                            std::vector<CommandReply>& replies);

private:
    struct State {
        std::shared_ptr<CommandList> commandList;
        std::vector<CommandReply> replies;
        std::int32_t isReady = kParsing;
    };
    static void OnParsed(State& state, const engine::Json& root);
    static void OnParseFailed(State& state, const std::string& error);

    std::shared_ptr<State> state_;
};

}  // namespace game
