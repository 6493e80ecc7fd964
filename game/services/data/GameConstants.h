#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Vector3.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/data/OrderedTable.h"

namespace game {

// The board values of one board size, as level play takes them when it prepares a level.
struct BoardGeometry {
    int width = 0;
    int height = 0;  // the highest visible row
    float widthGap = 0.f;
    engine::Vector3 parentPosition;
    float scale = 0.f;
    int gameOverHeight = 0;
    int warningHeight = 0;  // one above the game-over row
};

// The tuning values every part of the game reads. Fixed entries are constants; BlockBoardHeight,
// BlockScale and the developer switches are working values changed by level play and the debug panel
// (main thread only).
class GameConstants {
public:
    GameConstants() = delete;

    static constexpr int EpisodeCount = 8;
    static constexpr int MaxMapLevelCount = 25;
    static constexpr int MaxLevel = 200;
    static constexpr int UnlockDailyCheckInLevel = 19;
    static constexpr int UnlockFortuneWheelLevel = 27;
    static constexpr int UnlockVipLevel = 31;
    static constexpr int UnlockGoldPassLevel = 36;
    static constexpr int UnlockDailyMissionLevel = 39;
    static constexpr int UnlockWinStreakLevel = 49;
    static constexpr int UnlockedPackageLevel = 59;
    static constexpr int UnlockedBoosterLevel = 2;
    static constexpr int UnlockedPreGameBoosterLevel = 12;
    static constexpr int UnlockBeginnerGift = 10;
    static constexpr int UnlockedThunderLevel = 10;
    static constexpr int UnlockedHammerLevel = 15;
    static constexpr int UnlockedDoubleBallsLevel = 20;
    static constexpr int UnlockedLaserBallsLevel = 25;
    static constexpr int UnlockedPreGameAddBallLevel = 20;
    static constexpr int UnlockedInGameAddBallLevel = 10;
    static constexpr int UnlockedEndGameAddCoinLevel = 5;
    static constexpr int FreeVipClaimCoins = 200;
    static constexpr int TurnVipCount = 2;
    static constexpr int FreeSpinWheelTimes = 2;

    // Seconds.
    static constexpr std::int64_t SalePackageDurationTime = 86399;
    static constexpr std::int64_t WeeklyVipDurationTime = 604799;
    static constexpr std::int64_t WeeklyVipFreeClaimTime = 86399;
    static constexpr std::int64_t TurnAdsTime = 600;
    static constexpr std::int64_t PassDurationTime = 1209599;

    static constexpr engine::Vector3 NormalBlockSize{0.96f, 0.9f, 0.f};
    static constexpr int NormalBlockBoardWidth = 9;
    static constexpr int SmallBlockBoardWidth = 17;
    static constexpr int NormalBlockBoardHeight = 7;
    static constexpr int SmallBlockBoardHeight = 16;
    static constexpr float NormalBlockWidthGap = 2.42f;
    static constexpr float SmallBlockWidthGap = 2.61f;
    static constexpr engine::Vector3 NormalBlockParentPosition{0.f, -0.7f, 1.1f};
    static constexpr engine::Vector3 SmallBlockParentPosition{0.f, -1.3f, 1.1f};
    static constexpr float NormalBlockScale = 0.63f;
    static constexpr float SmallBlockScale = 0.34f;
    static constexpr int NormalBlockGameOverHeight = -4;
    static constexpr int SmallBlockGameOverHeight = -6;
    static constexpr float BlockSpriteBgCount = 18.0f;
    static constexpr float DisignWidth = 7.1f;
    static constexpr int PreGameAdsAddBallCount = 50;
    static constexpr int InGameAdsAddBallCount = 50;

    // Working values of the current board.
    static inline int BlockBoardHeight = 19;
    static inline float BlockScale = 1.0f;

    static constexpr std::string_view PreGameBooster = "PreGameBooster";
    static constexpr std::string_view AdsFreeProductId = "com.lumarest.zentrix.adfree";
    static constexpr std::string_view PackageProductId199 = "com.lumarest.zentrix.package.199";
    static constexpr std::string_view PackageProductId799 = "com.lumarest.zentrix.package.799";
    static constexpr std::string_view PassVipId = "com.lumarest.zentrix.pass.599";
    static constexpr std::string_view WeeklyVipSKU = "com.lumarest.zentrix.vip.799";

    using ItemIntTable = OrderedTable<InventoryItemType, int>;
    using ItemWeightTable = OrderedTable<InventoryItemType, float>;
    using IntIntTable = OrderedTable<int, int>;

    static const ItemIntTable& GameBoostersPriceDic();
    static const ItemIntTable& GameBoostersBundlePriceDic();
    static const IntIntTable& GameRevivalPriceDic();
    static const IntIntTable& GamePassPriceDic();
    static const ItemIntTable& GameBeginGiftDic();
    static const ItemIntTable& FreeVipBoostersWeight();
    static const ItemWeightTable& RandomChestInventoryWeightDic();
    static const ItemWeightTable& PreGameRandomChestInventoryWeightDic();
    static const ItemWeightTable& InGameRandomChestInventoryWeightDic();

    // Developer switches, all off in a normal build.
    static inline bool IsDebug = false;
    static inline bool ForceTutorials = false;
    static inline bool IsReadLevelMakerData = false;

    // The geometry of the 17-column board for a level wider than 9, else of the 9-column one.
    static BoardGeometry GeometryForWidth(int levelWidth);
    // Takes a level's board size into the working values (BlockScale, BlockBoardHeight).
    static BoardGeometry ApplyBoardForWidth(int levelWidth);
    // Coins of the every-ten-levels reward at a level index: key index / 10 + 1, the last key past the end.
    static int GamePassRewardForLevelIndex(int levelIndex);
    // Coins of the next paid revival after `paidRevivals` (counted up to 2, so it stays at 200).
    static int RevivalPrice(int paidRevivals);
    // Coins of one undo: the Undo entry of GameBoostersPriceDic.
    static int UndoPrice();
};

}  // namespace game
