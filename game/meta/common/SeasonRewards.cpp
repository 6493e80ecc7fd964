/*
 * Works out what is still unclaimed in the gold pass and the win streak, adds it up by item kind
 * and resets either season. The Unclaimed methods only read the save data, while the StartNew
 * methods clear the flags they read. A season-end sweep therefore has to collect its rewards, with
 * the pass level they depend on, before it starts the new season, and hand them to Grant
 * afterwards.
 */
#include "game/meta/common/SeasonRewards.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/GoldPassData.h"
#include "game/services/data/WinStreakData.h"
#include "game/services/inventory/RewardGrantHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/progress/GameRules.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/TimeHelper.h"

namespace game {

namespace {

// An index outside the list reads as false, so a short or empty list in the save means unclaimed
// rather than an access out of range.
bool Flag(const std::vector<bool>& flags, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < flags.size() && flags[static_cast<std::size_t>(i)];
}

bool IsItemKind(int id) {
    const auto type = InventoryItemTypeFromId(id);
    return type && *type != InventoryItemType::None;
}

// The one gate into the sum: kinds and amounts are checked here, so the map holds no None kind,
// and two rewards of 50 coins end as one entry of 100.
void Add(SeasonRewards::Rewards& into, const RewardInfo& reward, std::string_view where) {
    if (!IsItemKind(reward.id) || reward.amount <= 0) {
        LogManager::Error(LogTags::GENERAL, "SeasonRewards > {0}: skipped reward {1} x{2}",
                          std::string(where), reward.id, reward.amount);
        return;
    }
    into[static_cast<InventoryItemType>(reward.id)] += reward.amount;
}

// The first reward of track step i, if the table has it.
void AddFirst(SeasonRewards::Rewards& into, const std::vector<GoldPassInfo>& track, int i,
              std::string_view where) {
    // Both callers count i up from 0, so the cast to an unsigned type cannot turn a negative step
    // into a huge index.
    if (static_cast<std::size_t>(i) >= track.size() || track[static_cast<std::size_t>(i)].rewards.empty()) {
        LogManager::Error(LogTags::GENERAL, "SeasonRewards > {0}: no step {1} in the table",
                          std::string(where), i);
        return;
    }
    Add(into, track[static_cast<std::size_t>(i)].rewards.front(), where);
}

// The index of the box for streak step v, or -1.
int BoxOf(const WinStreakData& table, int v) {
    // Searched from the front, so if two boxes name the same step the first one decides.
    for (std::size_t i = 0; i < table.Win_streak.size(); ++i) {
        if (table.Win_streak[i].streak == v) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Counted from server time, not the device clock, and used for both seasons.
engine::DateTime SeasonEnd() {
    return TimeHelper::GetServerTimeUTC().AddSeconds(static_cast<double>(GameConstants::PassDurationTime));
}

}  // namespace

int SeasonRewards::PassLevel(const SaveData& sd) {
    return GameRules::PassLevel(UserLevelDataHelper::GetCurrentLevelIndex(), sd.StartPassLevel);
}

bool SeasonRewards::PassHasUnclaimed(const SaveData& sd, int passLevel, bool goldHeld) {
    // Past the last regular level the flag lists are not consulted, nor is goldHeld: one counter,
    // MaxGetCount, is compared with the level.
    if (passLevel > GameRules::PassLastRegularLevel) {
        return sd.MaxGetCount < passLevel;
    }
    // Step 0 counts too, so level 2 checks steps 0, 1 and 2. A level below 0 skips the loop and
    // reports nothing unclaimed.
    for (int i = 0; i <= passLevel; ++i) {
        if (!Flag(sd.FreeIsget, i) || (goldHeld && !Flag(sd.GoldIsget, i))) {
            return true;
        }
    }
    return false;
}

SeasonRewards::Rewards SeasonRewards::UnclaimedPassRewards(const SaveData& sd, int passLevel, bool goldHeld,
                                                           const GoldPassData& table) {
    Rewards rewards;
    // Levels past the last regular one add no track steps here. A negative level gives an empty
    // result.
    const int last = std::min(passLevel, GameRules::PassLastRegularLevel);
    for (int i = 0; i <= last; ++i) {
        if (!Flag(sd.FreeIsget, i)) {
            AddFirst(rewards, table.free, i, "free pass");
        }
        if (goldHeld && !Flag(sd.GoldIsget, i)) {
            AddFirst(rewards, table.gold_pass, i, "gold pass");
        }
    }
    return rewards;
}

// Level and rewards of the old season must be read before this call, since both the claim flags
// and StartPassLevel are overwritten. The fills keep the lists' lengths and change only their
// values.
void SeasonRewards::StartNewPassSeason(SaveData& sd, IDataPersister& persister) {
    sd.MaxGetCount = 0;
    std::fill(sd.FreeIsget.begin(), sd.FreeIsget.end(), false);
    std::fill(sd.GoldIsget.begin(), sd.GoldIsget.end(), false);
    sd.StartPassLevel = UserLevelDataHelper::GetCurrentLevelIndex();
    persister.SetPassVIP(false, false);
    persister.SetPass(SeasonEnd(), false);
}

bool SeasonRewards::StreakBoxClaimed(const SaveData& sd, const WinStreakData& table, int v) {
    const int box = BoxOf(table, v);
    // A step without a box answers true, which lets callers walk through all steps and pass over
    // those that have nothing to claim.
    return box < 0 || Flag(sd.WinStreakBox, box);
}

bool SeasonRewards::StreakHasUnclaimed(const SaveData& sd, const WinStreakData& table, int succeedIndex) {
    // Bounded by both the table's total and the streak reached: with a total of 10 and a streak of
    // 3, steps 0 to 3 are looked at.
    for (int v = 0; v <= table.total_streak && v <= succeedIndex; ++v) {
        if (!StreakBoxClaimed(sd, table, v)) {
            return true;
        }
    }
    return false;
}

SeasonRewards::Rewards SeasonRewards::UnclaimedStreakRewards(const SaveData& sd, const WinStreakData& table,
                                                             int succeedIndex) {
    Rewards rewards;
    for (int v = 0; v <= table.total_streak && v <= succeedIndex; ++v) {
        if (StreakBoxClaimed(sd, table, v)) {
            continue;
        }
        // BoxOf cannot return -1 here, because StreakBoxClaimed has already answered true for a
        // step without a box. Unlike the pass, a box gives all its rewards, not just the first.
        for (const RewardInfo& reward : table.Win_streak[static_cast<std::size_t>(BoxOf(table, v))].rewards) {
            Add(rewards, reward, "win streak");
        }
    }
    return rewards;
}

// Clears the box flags, so unclaimed rewards are collected first. The two streak counters live in
// the stored prefs and are saved at once, while the flags in sd wait for the caller's save.
void SeasonRewards::StartNewStreakSeason(SaveData& sd, IDataPersister& persister) {
    persister.SetWinStreak(SeasonEnd(), false);
    std::fill(sd.WinStreakBox.begin(), sd.WinStreakBox.end(), false);
    StoredPrefs::SetInt(GameRules::OldSucceedIndexKey, 0);
    StoredPrefs::SetInt(GameRules::SucceedIndexKey, 0);
    StoredPrefs::Save();
}

void SeasonRewards::Grant(const Rewards& rewards, std::string_view source) {
    // The map is copied into the grant helper's own container, one entry for each kind.
    RewardGrantHelper::Grant(RewardGrantHelper::Rewards(rewards.begin(), rewards.end()), source);
}

}  // namespace game
