/*
 * Copies the version and level texts of the reply into the static fields of ClientVersions. A
 * table pairs each reply key with its field, and two passes over it, first checking and then
 * writing, make the update all or nothing.
 */
#include "game/services/commands/GetVersionsCommand.h"

#include <string>
#include <utility>

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/CommandReply.h"
#include "game/framework/net/JsonNode.h"
#include "game/services/ClientVersions.h"

namespace game {

void GetVersionsCommand::ProcessReply(CommandReply& reply) {
    if (!reply.Success) {
        return;
    }
    if (!reply.Result.is_object()) {
        LogManager::Error(LogTags::INIT, "GetVersionsCommand > The reply has no result, nothing applied");
        return;
    }
    // Both loops below run over this table, so a new key needs just one row to be checked and
    // stored.
    const std::pair<const char*, std::string*> table[] = {
        {"ios_version", &ClientVersions::LatestIOSVersion},
        {"and_version", &ClientVersions::LatestAndroidVersion},
        {"amz_version", &ClientVersions::LatestAmazonVersion},
        {"ios_levels", &ClientVersions::LatestIOSLevel},
        {"and_levels", &ClientVersions::LatestAndroidLevel},
        {"amz_levels", &ClientVersions::LatestAmazonLevel},
        {"and_version_forced_min", &ClientVersions::LatestAndroidForcedMinLevel},
        {"amz_version_forced_min", &ClientVersions::LatestAmazonForcedMinLevel},
        {"ios_version_forced_min", &ClientVersions::LatestIOSForcedMinLevel},
        {"and_suggested_version", &ClientVersions::LatestAndroidSuggestedMinLevel},
        {"ios_suggested_version", &ClientVersions::LatestIOSSuggestedMinLevel},
        {"amz_suggested_version", &ClientVersions::LatestAmazonSuggestedMinLevel},
    };
    // Nothing is written in this pass. If "amz_levels" came as a number, the fields of the rows
    // before it would still hold their old values.
    for (const auto& [key, field] : table) {
        if (!JsonNode::AbsentOrIs(reply.Result, key, engine::Json::value_t::string)) {
            LogManager::Error(LogTags::INIT, "GetVersionsCommand > {0} is not a text, nothing applied", key);
            return;
        }
    }
    // An absent key passed the check above, so its field is overwritten here as well and doesn't
    // keep its earlier text.
    for (const auto& [key, field] : table) {
        *field = JsonNode::Text(reply.Result, key);
    }
}

}  // namespace game
