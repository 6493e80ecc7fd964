/*
 * Builds the progress sync request and applies its reply. Prepare collects the passed but unsynced
 * levels and remembers the values sent; ProcessReply compares those with the current records and
 * marks only unchanged ones as synced. Prepare therefore has to run before the reply is handled,
 * on the same command object.
 */
#include "game/services/commands/SyncProgessCommand.h"

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/CommandReply.h"
#include "game/framework/net/JsonNode.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/data/GameConstants.h"
#include "game/services/levelplay/LevelPlayServices.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"

namespace game {

SyncProgessCommand::SyncProgessCommand(bool addProgress, const std::string& commandType)
    : Command(commandType), _addProgres(addProgress) {}

void SyncProgessCommand::Prepare() {
    const auto records = UserLevelDataHelper::GetAllLevelsData();
    engine::Json levels = engine::Json::object();
    int unlockedCount = 0;
    // Cleared first, so that preparing the command again does not carry over levels from an
    // earlier request.
    _syncedLevelList.clear();
    _sentValues.clear();
    if (!records.empty() && _addProgres) {
        for (const auto& [levelNo, record] : records) {
            if (record.IsPassed && !record.IsSynced) {
                levels[std::to_string(levelNo)] = {{"stars", record.StarsWon}, {"score", record.Score}};
                _syncedLevelList.push_back(levelNo);
                _sentValues[levelNo] = {record.StarsWon, record.Score};
            }
            // Counts unlocked levels whether or not they are passed or synced, but none above
            // MaxLevel (200).
            if (record.IsUnLocked && record.LevelNo <= GameConstants::MaxLevel) {
                ++unlockedCount;
            }
        }
    }
    AddJsonParam("levels", std::move(levels));
    AddParam("device_id", VellGameSDK::GetAdvertisingId());
    // The delta id goes out only when the unlocked records match the highest level reached: with a
    // maximum of 12, twelve unlocked records send it and eleven do not.
    if (!_mobileFbConnect && unlockedCount == UserLevelDataHelper::GetMaxReachedCoreLevel()) {
        _isDeltaSend = true;
        AddParam("deltaId", HelperLocator::GetIDataPersister().GetSyncDeltaID());
    }
    AddParam("join_star_tournament", true);
}

void SyncProgessCommand::ProcessReply(CommandReply& reply) {
    if (!reply.Success) {
        return;
    }
    const engine::Json& result = reply.Result;
    using Kind = engine::Json::value_t;
    // The types are checked before anything is written, so a field of the wrong type leaves the
    // records and the delta id untouched. An absent field passes.
    if (!JsonNode::AbsentOrIs(result, "deltaId", Kind::number_integer) ||
        !JsonNode::AbsentOrIs(result, "last_unlocked_level", Kind::number_integer) ||
        !JsonNode::AbsentOrIs(result, "levels_count", Kind::number_integer)) {
        LogManager::Error(LogTags::PROGRESS, "SyncProgessCommand > Malformed reply, nothing applied");
        return;
    }
    const int deltaId = JsonNode::Int(result, "deltaId");
    // Has to be read before the records change, since the last step compares it with the new
    // maximum.
    const int maxBefore = UserLevelDataHelper::GetMaxReachedCoreLevel();
    const int clientLast = UserLevelDataHelper::GetLeaderboardLevel();
    const int serverLast = JsonNode::Has(result, "last_unlocked_level")
                               ? JsonNode::Int(result, "last_unlocked_level")
                               : clientLast;
    if (JsonNode::Has(result, "levels_count")) {
        const int count = JsonNode::Int(result, "levels_count");
        LogManager::Debug(LogTags::LEVEL,
                          "Server Last Unlocked: {0} Client Last Unlocked:{1} Server Level Count: {2}",
                          serverLast, clientLast, count);
        // The server's last unlocked level should be one past its level count: 11 levels go with
        // 12, while 10 levels with 12 set the flag. Without last_unlocked_level, the client's own
        // value is compared.
        if (serverLast != count + 1) {
            HelperLocator::SessionDataHelper().HasMissingServerLevels = true;
            LogManager::Error(LogTags::LEVEL, "Server error Levels Count:{0} Last Unlocked Level:{1}", count,
                              serverLast);
        }
    }
    // This is a copy, so the changes below take effect only through UpdateBulkLevelData.
    auto records = UserLevelDataHelper::GetAllLevelsData();
    for (int levelNo : _syncedLevelList) {
        auto it = records.find(levelNo);
        if (it == records.end()) {
            continue;
        }
        // A level played again while the request was out keeps its new result unsynced.
        const auto& sent = _sentValues[levelNo];
        if (it->second.StarsWon != sent.first || it->second.Score != sent.second) {
            continue;
        }
        it->second = UserLevelData(levelNo, it->second.StarsWon, it->second.Score, true, true, true);
    }
    UserLevelDataHelper::UpdateBulkLevelData(records);
    HelperLocator::GetIDataPersister().SetSyncDeltaID(deltaId, true);
    LogManager::Debug(LogTags::PROGRESS, "Max Level Read: {0} Max Map Level: {1}", 0,
                      UserLevelDataHelper::GetMaxReachedCoreLevel());
    UserLevelDataHelper::UnlockLevel(1, false);
    if (UserLevelDataHelper::GetMaxReachedCoreLevel() != maxBefore) {
        LevelPlayServices::ResetLastPlayedData();
    }
}

}  // namespace game
