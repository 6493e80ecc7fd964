#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/text/DateTime.h"
#include "game/framework/net/Command.h"
#include "game/services/persistence/LeaderboardRowData.h"

namespace game {

// The last leaderboard tables the backend sent, with the player's place in each. Never written to
// disk. Main thread only.
class LeaderboardHelper {
public:
    using Rows = std::vector<LeaderboardRowData>;
    // (global rows, global rank, last-season rows, last-season rank, local rows, local rank)
    using LeaderboardUpdater = std::function<void(const Rows&, int, const Rows&, int, const Rows&, int)>;
    // Makes the "get_global_leaderboard" command (the commands sit above); bound at start-up.
    static inline std::function<std::unique_ptr<Command>()> RequestFactory;

    static constexpr const char* NoConnectionText = "  ...";

    void Init() { Reset(); }
    void Reset();
    void UpdateLeaderboard(engine::DateTime seasonEnd, Rows global, int currentSeasonId, Rows lastSeason,
                           int lastSeasonId, Rows local);
    void RequestLeaderboard(LeaderboardUpdater updater);
    void GetLeaderboardImmediately(const LeaderboardUpdater& updater);
    std::string GetMyName();
    std::string GetSeasonText();
    static int UpdateMeSpecific(const Rows& list);
    static int GetMyRank(const Rows& list);

    engine::DateTime SeasonEndDateUtc;
    int GlobalLastSeasonRank = 0;
    int GlobalRank = 0;
    int LocalRank = 0;
    int GlobalCurrentSeasonId = 0;
    int GlobalLastSeasonId = 0;

    const Rows& Global() const { return _global; }
    const Rows& GlobalLastSeason() const { return _globalLastSeason; }
    const Rows& Local() const { return _local; }

private:
    void CallUpdater(const LeaderboardUpdater& updater) const;

    Rows _globalLastSeason;
    Rows _global;
    Rows _local;
};

}  // namespace game
