#pragma once

#include <map>
#include <string_view>

#include "game/services/data/InventoryItemType.h"

namespace game {

class IDataPersister;
struct GoldPassData;
struct SaveData;
struct WinStreakData;

// How the two seasonal features read their records: the gold pass (its level from the levels passed
// since the season began, the free and gold claim flags, the table's tracks) and the win streak (the
// boxes by streak step and their claim flags). The home buttons, the season-end sweeps and the
// features' own dialogs share it, so a claim flag means the same everywhere. A flag the save list does
// not hold counts as not claimed; a table entry that is missing or not an item kind is skipped, logged.
class SeasonRewards {
public:
    SeasonRewards() = delete;

    using Rewards = std::map<InventoryItemType, int>;

    // ---- gold pass ----
    // GameRules::PassLevel at the current level index: below 0 before the season's start level.
    static int PassLevel(const SaveData& sd);
    // The pass button's red dot for that pass level.
    static bool PassHasUnclaimed(const SaveData& sd, int passLevel, bool goldHeld);
    // The first reward of every unclaimed free step up to min(passLevel, the last regular pass level),
    // and of every unclaimed gold step while the gold pass is held, summed by kind.
    static Rewards UnclaimedPassRewards(const SaveData& sd, int passLevel, bool goldHeld,
                                        const GoldPassData& table);
    // A new season from now: no claims, no gold pass, the start at the current level, the end two weeks on.
    // Written into sd and the persister without saving; the caller saves once with its grant.
    static void StartNewPassSeason(SaveData& sd, IDataPersister& persister);

    // ---- win streak ----
    // The claim flag of the box for streak step v; true when no box has that step.
    static bool StreakBoxClaimed(const SaveData& sd, const WinStreakData& table, int v);
    static bool StreakHasUnclaimed(const SaveData& sd, const WinStreakData& table, int succeedIndex);
    // Every reward of the unclaimed boxes of the steps 0 to min(reached, total), reached being the
    // season's best streak (WinningStreak::SeasonBest); the grand chest counts once it was reached.
    static Rewards UnclaimedStreakRewards(const SaveData& sd, const WinStreakData& table, int succeedIndex);
    static void StartNewStreakSeason(SaveData& sd, IDataPersister& persister);

    // Pays a sweep through the grant helper, which saves everything, flags included.
    static void Grant(const Rewards& rewards, std::string_view source);
};

}  // namespace game
