/*
 * Holds the rules of the pass season over the save record and the reward table. Progress counts
 * from StartPassLevel, which StartSeason sets to the player's current level index. Entry and
 * RewardOf vet the table, Claimable adds the level reached, the pass and the claimed flags, and
 * both claim methods go through it before they mark a flag, save and grant. Buying is open only
 * while the season runs and the pass isn't held.
 */
#include "game/meta/pass/PassSeason.h"

#include <algorithm>
#include <string>

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/meta/common/RewardEntries.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GoldPassData.h"
#include "game/services/inventory/RewardGrantHelper.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/store/ProductGrants.h"
#include "game/services/time/CountDown.h"
#include "game/services/time/TimeHelper.h"

namespace game {

namespace {

constexpr const char* kSource = "GoldPass";

std::vector<bool>& Flags(SaveData& sd, bool gold) {
    return gold ? sd.GoldIsget : sd.FreeIsget;
}

const std::vector<GoldPassInfo>& Track(const GoldPassData& table, bool gold) {
    return gold ? table.gold_pass : table.free;
}

// The last row a claim can reach: the free track's length sets the ladder.
int LastRow(const GoldPassData& table) {
    // An empty table gives -1, so loops up to it don't start and no index passes.
    return static_cast<int>(table.free.size()) - 1;
}

}  // namespace

int PassSeason::RawLevelDelta(const SaveData& sd) {
    return UserLevelDataHelper::GetCurrentLevelIndex() - sd.StartPassLevel;
}

int PassSeason::LevelDelta(const SaveData& sd) {
    return std::max(0, RawLevelDelta(sd));
}

bool PassSeason::SeasonOver() {
    CountDown* countDown = CountDown::Instance();
    // Without a countdown the season counts as over, which also makes CanBuy false.
    return !countDown || countDown->TimeRemaining(HelperLocator::GetIDataPersister().GetPass()) <= 0;
}

bool PassSeason::HasGoldPass() {
    return HelperLocator::GetIDataPersister().GetPassVIP();
}

const GoldPassInfo* PassSeason::Entry(const std::vector<GoldPassInfo>& track, int i, const char* trackName) {
    // An index past the track is quietly null, as the gold track may be shorter than the ladder.
    // An entry whose id isn't its index, or that has no rewards, is logged and then treated the
    // same way.
    if (i < 0 || i >= static_cast<int>(track.size())) {
        return nullptr;
    }
    const GoldPassInfo& entry = track[static_cast<std::size_t>(i)];
    if (entry.id != i || entry.rewards.empty()) {
        LogManager::Error(LogTags::DIALOG, "PassSeason > {0} entry {1} has id {2} and {3} rewards; skipped",
                          trackName, i, entry.id, entry.rewards.size());
        return nullptr;
    }
    return &entry;
}

// Only the entry's first reward counts. The entry must have one, which Entry has checked; a reward
// that can't be read gives none.
std::optional<PassSeason::Reward> PassSeason::RewardOf(const GoldPassInfo& entry) {
    const RewardEntries::List rewards = RewardEntries::Read({entry.rewards.front()}, "GoldPasss");
    if (rewards.empty()) {
        return std::nullopt;
    }
    return rewards.front();
}

bool PassSeason::Claimed(const std::vector<bool>& flags, int i) {
    // A list shorter than the ladder reads as unclaimed; the claims lengthen it when needed.
    return i >= 0 && i < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(i)];
}

bool PassSeason::Claimable(const SaveData& sd, const GoldPassData& table, int i, bool gold) {
    // At pass level 4 of 30 rows, indices 0 to 4 pass this test and 5 doesn't.
    if (i < 0 || i > PassLevel(sd) || i > LastRow(table)) {
        return false;
    }
    if (gold && !HasGoldPass()) {
        return false;
    }
    const GoldPassInfo* entry = Entry(Track(table, gold), i, gold ? "gold_pass" : "free");
    return entry && RewardOf(*entry) && !Claimed(gold ? sd.GoldIsget : sd.FreeIsget, i);
}

bool PassSeason::HasClaimable(const SaveData& sd, const GoldPassData& table) {
    const int last = std::min(PassLevel(sd), LastRow(table));
    for (int i = 0; i <= last; ++i) {
        if (Claimable(sd, table, i, false) || Claimable(sd, table, i, true)) {
            return true;
        }
    }
    return false;
}

std::optional<PassSeason::Reward> PassSeason::ClaimCell(int i, bool gold) {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    auto sd = persister.GetSaveData();
    auto table = persister.GetGoldPassData();
    if (!sd || !table || !Claimable(*sd, *table, i, gold)) {
        return std::nullopt;
    }
    // Claimable has just shown that the entry and its reward exist, so both are used without a
    // test. It also keeps i within the track, so the resize below covers it.
    const std::optional<Reward> reward = RewardOf(*Entry(Track(*table, gold), i, "pass"));
    std::vector<bool>& flags = Flags(*sd, gold);
    if (static_cast<int>(flags.size()) <= i) {
        flags.resize(Track(*table, gold).size(), false);
    }
    flags[static_cast<std::size_t>(i)] = true;
    // The claim goes into the record before the grant, so whatever the grant sets off already
    // finds the cell taken.
    persister.SetSaveData(sd, true);
    RewardGrantHelper::Grant(reward->first, reward->second, kSource);
    return reward;
}

std::map<InventoryItemType, int> PassSeason::ClaimAll() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    auto sd = persister.GetSaveData();
    auto table = persister.GetGoldPassData();
    std::map<InventoryItemType, int> granted;
    if (!sd || !table) {
        return granted;
    }
    RewardGrantHelper::Rewards rewards;
    const int last = std::min(PassLevel(*sd), LastRow(*table));
    for (int i = 0; i <= last; ++i) {
        for (bool gold : {false, true}) {
            if (!Claimable(*sd, *table, i, gold)) {
                continue;
            }
            const Reward reward = *RewardOf(*Entry(Track(*table, gold), i, "pass"));
            std::vector<bool>& flags = Flags(*sd, gold);
            if (static_cast<int>(flags.size()) <= i) {
                flags.resize(Track(*table, gold).size(), false);
            }
            flags[static_cast<std::size_t>(i)] = true;
            // The list keeps each reward for the grant, while the map adds up for the dialog: 100
            // and 50 coins become one entry of 150.
            rewards.push_back(reward);
            granted[reward.first] += reward.second;
        }
    }
    if (rewards.empty()) {
        return granted;
    }
    persister.SetSaveData(sd, true);
    RewardGrantHelper::Grant(rewards, kSource);
    return granted;
}

bool PassSeason::CanCollectExtra(const SaveData& sd) {
    const int level = PassLevel(sd);
    // MaxGetCount is held against the pass level; the 0 set by StartSeason passes as soon as the
    // last regular level is reached.
    return level >= kLastRegularLevel && sd.MaxGetCount < level;
}

bool PassSeason::CollectExtra() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    auto sd = persister.GetSaveData();
    if (!sd || !CanCollectExtra(*sd)) {
        return false;
    }
    sd->MaxGetCount = sd->MaxGetCount == 0 ? kLastRegularLevel + 1 : sd->MaxGetCount + 1;
    persister.SetSaveData(sd, true);
    RewardGrantHelper::Grant(InventoryItemType::Coin, kExtraCoins, kSource);
    return true;
}

void PassSeason::StartSeason() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    auto sd = persister.GetSaveData();
    auto table = persister.GetGoldPassData();
    if (sd) {
        sd->MaxGetCount = 0;
        // Without the table the lists keep their length and are only cleared.
        sd->FreeIsget.assign(table ? table->free.size() : sd->FreeIsget.size(), false);
        sd->GoldIsget.assign(table ? table->gold_pass.size() : sd->GoldIsget.size(), false);
        // Progress starts again from here. PassOldLevel is left alone; PassScroll notices that the
        // level fell below it and animates from 0.
        sd->StartPassLevel = UserLevelDataHelper::GetCurrentLevelIndex();
        persister.SetSaveData(sd, true);
    }
    persister.SetPassVIP(false, true);
    // What is stored is the season's end, not its start; SeasonOver asks for the time left until
    // it.
    persister.SetPass(TimeHelper::GetServerTimeUTC().AddSeconds(static_cast<double>(kSeasonSeconds)), true);
    persister.ForceSave();
}

bool PassSeason::CanBuy() {
    return !SeasonOver() && !HasGoldPass();
}

bool PassSeason::GrantGoldPass() {
    return ProductGrants::GrantGoldPass(HelperLocator::GetIDataPersister());
}

}  // namespace game
