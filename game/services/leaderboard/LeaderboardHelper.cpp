/*
 * Holds the global, last-season and local tables with the player's rank in each, and hands them
 * out through an updater callback. RequestLeaderboard asks the backend and calls the updater when
 * the call ends, while GetLeaderboardImmediately serves the tables already held. Ranks are worked
 * out in UpdateLeaderboard from the user id of that moment, so a change of user alone does not
 * refresh them.
 */
#include "game/services/leaderboard/LeaderboardHelper.h"

#include <memory>

#include "engine/core/StaticReset.h"
#include "game/framework/net/BackendCaller.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/framework/utils/UnboundHook.h"
#include "game/services/HelperLocator.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/time/TimeHelper.h"
#include "game/services/translation/LanguageManagerWrapper.h"
#include "game/services/translation/TranslationHelper.h"

namespace game {

bool LeaderboardRowData::IsMe() const {
    return UserId == HelperLocator::UserAccountHelper().GetUserId();
}

// Season ids and the end date stay as they were. GetSeasonText tests for an empty global table
// first, so it does not read the old date.
void LeaderboardHelper::Reset() {
    _global.clear();
    _globalLastSeason.clear();
    _local.clear();
    GlobalRank = 0;
    LocalRank = 0;
    GlobalLastSeasonRank = 0;
}

void LeaderboardHelper::UpdateLeaderboard(engine::DateTime seasonEnd, Rows global, int currentSeasonId,
                                          Rows lastSeason, int lastSeasonId, Rows local) {
    GlobalCurrentSeasonId = currentSeasonId;
    SeasonEndDateUtc = seasonEnd;
    // The rows are moved before ranking, so the rank has to be taken from the member; the
    // parameter no longer holds them.
    _global = std::move(global);
    GlobalRank = UpdateMeSpecific(_global);
    _local = std::move(local);
    LocalRank = UpdateMeSpecific(_local);
    // Without last-season rows the earlier table, id and rank are kept, not cleared.
    if (lastSeason.empty()) {
        return;
    }
    _globalLastSeason = std::move(lastSeason);
    GlobalLastSeasonId = lastSeasonId;
    GlobalLastSeasonRank = GetMyRank(_globalLastSeason);
}

void LeaderboardHelper::CallUpdater(const LeaderboardUpdater& updater) const {
    // Calling an empty std::function throws, so a missing updater is skipped.
    if (updater) {
        updater(_global, GlobalRank, _globalLastSeason, GlobalLastSeasonRank, _local, LocalRank);
    }
}

void LeaderboardHelper::RequestLeaderboard(LeaderboardUpdater updater) {
    if (!RequestFactory) {
        UnboundHook::Report("LeaderboardHelper::RequestFactory");
        return;
    }
    auto list = std::make_shared<CommandList>();
    list->Add(RequestFactory());
    // The callback holds a bare this, so the helper must outlive the call.
    BackendCaller::DoCallAsync(
        list,
        [this, updater = std::move(updater)](BackendCallResult result,
                                             std::shared_ptr<CommandReplies> replies) {
            // Replies are consumed before the updater runs, so it sees whatever they changed. A
            // failed call still reaches the updater, with the tables held so far.
            if (result == BackendCallResult::SUCCESS && replies) {
                replies->ConsumeReplies();
            }
            CallUpdater(updater);
        },
        true, false, false, LifeTime::Scene);
}

void LeaderboardHelper::GetLeaderboardImmediately(const LeaderboardUpdater& updater) {
    if (!_global.empty()) {
        CallUpdater(updater);
    }
}

std::string LeaderboardHelper::GetMyName() {
    const std::string name = HelperLocator::UserAccountHelper().GetName();
    return name.empty() ? UserAccountHelper::GetDefaultName(true) : name;
}

std::string LeaderboardHelper::GetSeasonText() {
    if (_global.empty()) {
        return TranslationHelper::Instance().GetTextValueWithParams("strSeasonEndsIn",
                                                                    std::string(NoConnectionText));
    }
    const engine::TimeSpan left = SeasonEndDateUtc - TimeHelper::GetServerTimeUTC();
    if (left.TotalSeconds() <= 0) {
        return TranslationHelper::Instance().GetTextValue("strSeasonEnded");
    }
    return TranslationHelper::Instance().GetTextValueWithParams("strSeasonEndsIn",
                                                                TimeHelper::GetPrettyTime(left, false));
}

// Gives the row's own Order, taking the last match, or -1 when the player is not listed.
int LeaderboardHelper::UpdateMeSpecific(const Rows& list) {
    int order = -1;
    for (const auto& row : list) {
        if (row.IsMe()) {
            order = row.Order;
        }
    }
    return order;
}

// Gives the zero-based position of the first match instead of its Order: a player in the third row
// gets 2.
int LeaderboardHelper::GetMyRank(const Rows& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].IsMe()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {
const bool factoryRegistered =
    engine::StaticReset::Register(ResetLayer::Services, "LeaderboardHelper::RequestFactory",
                                  [] { LeaderboardHelper::RequestFactory = nullptr; });
}  // namespace

}  // namespace game
