#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "game/services/data/GameConstants.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/progress/GameRules.h"

namespace game {

struct GoldPassData;
struct GoldPassInfo;
struct SaveData;

// The gold pass's rules, shared by its page, its purchase dialog and the home button: one pass level per
// five levels passed since the season started, a free and a gold reward per pass level, the gold column
// once the pass is bought for the season. Every index read from the table or the save lists is checked:
// an entry whose id is not its place, or that has no reward, is skipped with a logged error, and the
// claimed-flag lists grow to the table's length when they are shorter. Main thread only.
class PassSeason {
public:
    PassSeason() = delete;

    static constexpr int kLevelsPerStep = GameRules::PassLevelsPerStep;
    static constexpr std::int64_t kSeasonSeconds = GameConstants::PassDurationTime;
    // The last regular pass level; from it on an extra reward can be collected again.
    static constexpr int kLastRegularLevel = GameRules::PassLastRegularLevel;
    static constexpr int kExtraCoins = 5;
    static constexpr int kMaxLockLevels = 150;

    using Reward = std::pair<InventoryItemType, int>;

    // Levels passed since the season start. A level index below the start (after a progress sync or a
    // reset) counts as the season's start: no claim and no display reads a negative pass level.
    static int LevelDelta(const SaveData& sd);
    static int RawLevelDelta(const SaveData& sd);
    static int PassLevel(const SaveData& sd) { return LevelDelta(sd) / kLevelsPerStep; }
    static int Experience(const SaveData& sd) { return LevelDelta(sd) % kLevelsPerStep; }

    static bool SeasonOver();
    static bool HasGoldPass();

    // The entry at index i of a track, or null (logged once per call) when there is none or it is broken.
    static const GoldPassInfo* Entry(const std::vector<GoldPassInfo>& track, int i, const char* trackName);
    // Its first reward, which the pass shows and grants.
    static std::optional<Reward> RewardOf(const GoldPassInfo& entry);
    static bool Claimed(const std::vector<bool>& flags, int i);

    // A cell that may be claimed now: reached, not claimed, a gold one only with the gold pass.
    static bool Claimable(const SaveData& sd, const GoldPassData& table, int i, bool gold);
    // Some cell of pass levels 0 to min(pass level, last row) may be claimed.
    static bool HasClaimable(const SaveData& sd, const GoldPassData& table);

    // Claims one cell: flag set, reward granted and everything saved; none when it may not be claimed.
    static std::optional<Reward> ClaimCell(int i, bool gold);
    // Claims every claimable cell at once; the rewards granted, by kind.
    static std::map<InventoryItemType, int> ClaimAll();
    // The extra level from pass level 30 on: 5 coins per tap while MaxGetCount is below the pass level.
    static bool CanCollectExtra(const SaveData& sd);
    static bool CollectExtra();

    // A new season from now: flags cleared, the extra level reset, the start at the current level index,
    // the gold pass dropped, the end 1,209,599 s ahead on the server clock; saved.
    static void StartSeason();
    // Buying the pass: refused (false) once the season has ended.
    static bool CanBuy();
    // A completed purchase: the pass is held for the season and the lives are filled; false when it was
    // held already.
    static bool GrantGoldPass();
};

}  // namespace game
