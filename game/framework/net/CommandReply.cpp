/*
 * Reads one element of a reply array into typed fields and reacts to an expired login.
 * Construction has a side effect: a failed reply whose reason says the token is invalid logs the
 * account out and starts a new login.
 */
#include "game/framework/net/CommandReply.h"

#include <exception>
#include <stdexcept>

#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/BackendAccount.h"
#include "game/framework/net/JsonNode.h"

namespace game {

CommandReply::CommandReply(const engine::Json& element) {
    if (!element.is_object()) {
        throw std::invalid_argument("reply element is not an object");
    }
    // Only an explicit true counts: a reply that merely has some "success" text has not succeeded.
    Success = JsonNode::Bool(element, "success");
    if (const engine::Json* id = JsonNode::Find(element, "id")) {
        // On failure TryInt leaves OrderNoId at 0, which is also a valid id, hence the separate
        // flag.
        HasOrderNoId = JsonNode::TryInt(*id, OrderNoId);
    }
    if (const engine::Json* result = JsonNode::Find(element, "result")) {
        Result = *result;
    }
    if (Success) {
        // Leaves ErrorCode empty, which sets a success apart from a failure with code 0.
        return;
    }
    try {
        // A missing or non-object result reads as code 0 and no reason.
        ErrorCode = JsonNode::Int(Result, "errorCode");
        if (JsonNode::Text(Result, "reason") == "Invalid token.") {
            InvalidToken = true;
            LogManager::Error(LogTags::USER_INFO, "User token is expired. Starting sorn login loop.");
            if (IBackendAccount* account = BackendAccount::Get()) {
                account->SornLogout();
                account->SornLogin(false, false);
            }
        }
    } catch (const std::exception& e) {
        CrashReports::Record("CommandReply", "Can not read err code!", e.what());
        LogManager::Error(LogTags::NETWORK, "CommandReply >  Can not read err code! Error: {0}", e.what());
    }
}

}  // namespace game
