#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/net/Command.h"

namespace game {

// "synchronize_progress": sends the passed levels the backend has not seen and takes back its delta id.
class SyncProgessCommand : public Command {
public:
    static constexpr const char* kType = "synchronize_progress";

    SyncProgessCommand(bool addProgress, const std::string& commandType);

    void Prepare() override;
    void ProcessReply(CommandReply& reply) override;

    const std::vector<int>& SyncedLevels() const { return _syncedLevelList; }

private:
    bool _addProgres = true;
    bool _mobileFbConnect = false;
    bool _isDeltaSend = false;
    std::vector<int> _syncedLevelList;
    // Stars and score as sent, per level: only these values are marked synced by the reply.
    std::map<int, std::pair<int, int>> _sentValues;
};

}  // namespace game
