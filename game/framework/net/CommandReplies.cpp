/*
 * Turns the text of a batch reply into CommandReply entries tied to their commands, then
 * dispatches them. The constructor parses at once or hands the text to JSON::ParseAsync; both ways
 * end in OnParsed or OnParseFailed, which write the outcome to a shared State. IsReady tells when
 * that has happened, and ConsumeReplies is meant to follow it.
 */
#include "game/framework/net/CommandReplies.h"

#include <exception>
#include <set>

#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/JSON.h"

namespace game {

CommandReplies::CommandReplies(std::shared_ptr<CommandList> commandList, std::string text, bool asyncParse)
    : state_(std::make_shared<State>()) {
    state_->commandList = std::move(commandList);
    if (!asyncParse) {
        auto root = ParseDirect(text);
        if (root) {
            OnParsed(*state_, *root);
        } else {
            OnParseFailed(*state_, "the text is not JSON");
        }
        return;
    }
    // The handlers hold the State itself rather than this object, so the parse can finish even
    // when the CommandReplies that started it is gone.
    std::shared_ptr<State> state = state_;
    JSON::ParseAsync(
        std::move(text), [state](engine::Json& root) { OnParsed(*state, root); },
        [state](const std::string& error) { OnParseFailed(*state, error); });
}

std::optional<engine::Json> CommandReplies::ParseDirect(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    return engine::TryParseJson(text);
}

bool CommandReplies::ReadReplies(const engine::Json& root, const CommandList& commandList,
                                 std::vector<CommandReply>& replies) {
    if (!root.is_array()) {
        return false;
    }
    std::set<Command*> matched;
    for (const auto& element : root) {
        if (!element.is_object()) {
            return false;
        }
        CommandReply reply(element);
        // Without this test a reply lacking a usable id would carry the default 0 and be taken for
        // the answer to the first command.
        if (reply.HasOrderNoId) {
            Command* command = commandList.GetByOrderId(reply.OrderNoId);
            // A repeated id is applied once: the later copies stay unmatched.
            if (command && matched.insert(command).second) {
                reply.Command = command;
            }
        }
        replies.push_back(std::move(reply));
    }
    return true;
}

void CommandReplies::OnParsed(State& state, const engine::Json& root) {
    try {
        // The state changes only after the whole array has been walked, so kReady implies a
        // complete list. A throw on the way becomes kUnreadable instead of escaping into the
        // constructor or the parse routine.
        state.isReady = ReadReplies(root, *state.commandList, state.replies) ? kReady : kUnreadable;
    } catch (const std::exception& e) {
        LogManager::Debug(LogTags::NETWORK, "CommandReplies > Can not read replies-> Error:{0}", e.what());
        state.isReady = kUnreadable;
    }
}

void CommandReplies::OnParseFailed(State& state, const std::string& error) {
    CrashReports::Record("CommandReplies", "Can not parse reply", error);
    LogManager::Debug(LogTags::NETWORK, "CommandReplies > Can not parse reply-> Error:{0}, Trace:{1}", error,
                      "");
    state.isReady = kUnreadable;
}

// Does not look at isReady: called while an asynchronous parse is still running, it finds an empty
// list and does nothing.
void CommandReplies::ConsumeReplies() {
    try {
        for (CommandReply& reply : state_->replies) {
            try {
                if (!reply.Command) {
                    // Caught by the inner handler just below, so an unmatched reply is recorded
                    // like a failed one and the loop goes on. A reply without a usable id is
                    // reported as number 0.
                    throw std::runtime_error("reply " + std::to_string(reply.OrderNoId) +
                                             " matches no command of the batch");
                }
                LogManager::Debug(LogTags::NETWORK, "Processing: {0}", reply.Command->ClassName());
                reply.Command->ProcessReply(reply);
            } catch (const std::exception& e) {
                CrashReports::Record("CommandReplies", "Can not comsume reply", e.what());
                LogManager::Error(LogTags::NETWORK, "CommandReplies > Can not comsume reply : {0} due to {1}",
                                  e.what(), "");
            }
        }
    } catch (const std::exception& e) {
        CrashReports::Record("CommandReplies", "Can not ConsumeReplies", e.what());
        LogManager::Error(LogTags::NETWORK, "CommandReplies > Can not ConsumeReplies : {0}", e.what());
    }
}

}  // namespace game
