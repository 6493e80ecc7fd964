/*
 * Holds the price, gift and weight tables and the small calculations on top of them. Each table is
 * a function-local static, built on its first call and returned by const reference afterwards. The
 * price methods turn a level index or a revival count into a table key, and the board methods pick
 * one of two geometries, of which ApplyBoardForWidth copies two values into shared statics.
 */
#include "game/services/data/GameConstants.h"
#include "engine/core/StaticReset.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/services/ClientVersions.h"

#include <algorithm>

namespace game {

using T = InventoryItemType;

const GameConstants::ItemIntTable& GameConstants::GameBoostersPriceDic() {
    static const ItemIntTable table{{T::Undo, 200},       {T::Life, 200},    {T::Tnt, 150},
                                    {T::Puzzle, 150},     {T::Timer, 150},   {T::Hammer, 100},
                                    {T::DoubleBall, 200}, {T::Thunder, 100}, {T::LaserBall, 200}};
    return table;
}

// Each booster that also has a single price costs four times as much here, such as Tnt at 150 and
// 600. The figures are written out separately, so a price change has to be made in both tables.
const GameConstants::ItemIntTable& GameConstants::GameBoostersBundlePriceDic() {
    static const ItemIntTable table{{T::IronBlocks, 600}, {T::Tnt, 600},      {T::Puzzle, 600},
                                    {T::Timer, 600},      {T::Hammer, 400},   {T::DoubleBall, 800},
                                    {T::Thunder, 400},    {T::LaserBall, 800}};
    return table;
}

const GameConstants::IntIntTable& GameConstants::GameRevivalPriceDic() {
    static const IntIntTable table{{1, 100}, {2, 150}, {3, 200}};
    return table;
}

const GameConstants::IntIntTable& GameConstants::GamePassPriceDic() {
    static const IntIntTable table = [] {
        IntIntTable t{{1, 20},  {2, 20},  {3, 20},  {4, 20},  {5, 20},  {6, 20},  {7, 20},  {8, 20},
                      {9, 20},  {10, 20}, {11, 20}, {12, 20}, {13, 20}, {14, 20}, {15, 20}, {16, 20},
                      {17, 20}, {18, 20}, {19, 20}, {20, 20}, {21, 20}, {22, 20}, {23, 20}, {24, 20}};
        return t;
    }();
    return table;
}

const GameConstants::ItemIntTable& GameConstants::GameBeginGiftDic() {
    static const ItemIntTable table{{T::Coin, 2000}, {T::Tnt, 5},        {T::Puzzle, 5},  {T::Timer, 5},
                                    {T::Hammer, 5},  {T::DoubleBall, 5}, {T::Thunder, 5}, {T::LaserBall, 5}};
    return table;
}

const GameConstants::ItemIntTable& GameConstants::FreeVipBoostersWeight() {
    static const ItemIntTable table{{T::Tnt, 2},        {T::Puzzle, 2},  {T::Timer, 2},    {T::Hammer, 2},
                                    {T::DoubleBall, 1}, {T::Thunder, 1}, {T::LaserBall, 1}};
    return table;
}

const GameConstants::ItemWeightTable& GameConstants::RandomChestInventoryWeightDic() {
    static const ItemWeightTable table{{T::Tnt, 2.f},    {T::Puzzle, 2.f},     {T::Timer, 2.f},
                                       {T::Hammer, 2.f}, {T::DoubleBall, 1.f}, {T::LaserBall, 1.f},
                                       {T::Thunder, 2.f}};
    return table;
}

// This table and the in-game one split the entries of RandomChestInventoryWeightDic between them
// with the same weights, each half adding up to 6 of its 12. A weight changed in one table does
// not follow in the others.
const GameConstants::ItemWeightTable& GameConstants::PreGameRandomChestInventoryWeightDic() {
    static const ItemWeightTable table{{T::Tnt, 2.f}, {T::Puzzle, 2.f}, {T::Timer, 2.f}};
    return table;
}

const GameConstants::ItemWeightTable& GameConstants::InGameRandomChestInventoryWeightDic() {
    static const ItemWeightTable table{
        {T::Hammer, 2.f}, {T::DoubleBall, 1.f}, {T::LaserBall, 1.f}, {T::Thunder, 2.f}};
    return table;
}

// Width 9 still gets the normal board and 10 already gets the small one. The values follow the
// field order of BoardGeometry; the warning row comes out as -5 on the small board and -3 on the
// normal one.
BoardGeometry GameConstants::GeometryForWidth(int levelWidth) {
    if (levelWidth > NormalBlockBoardWidth) {
        return {SmallBlockBoardWidth,        SmallBlockBoardHeight, SmallBlockWidthGap,
                SmallBlockParentPosition,    SmallBlockScale,       SmallBlockGameOverHeight,
                SmallBlockGameOverHeight + 1};
    }
    return {NormalBlockBoardWidth,        NormalBlockBoardHeight, NormalBlockWidthGap,
            NormalBlockParentPosition,    NormalBlockScale,       NormalBlockGameOverHeight,
            NormalBlockGameOverHeight + 1};
}

// Only the scale and height become shared state; the other values reach the caller through the
// returned geometry alone.
BoardGeometry GameConstants::ApplyBoardForWidth(int levelWidth) {
    BoardGeometry g = GeometryForWidth(levelWidth);
    BlockScale = g.scale;
    BlockBoardHeight = g.height;
    return g;
}

// Indexes 0 to 9 give key 1 and index 25 gives key 3; negative ones count as 0. From key 24 on,
// the last entry is used. Comparing the key with the table size works because the keys run from 1
// without gaps.
int GameConstants::GamePassRewardForLevelIndex(int levelIndex) {
    const auto& table = GamePassPriceDic();
    int key = std::max(0, levelIndex) / 10 + 1;
    if (key >= static_cast<int>(table.size()))
        key = table[table.size() - 1].first;
    return table.GetOr(key, 0);
}

// 0, 1 and 2 paid revivals read keys 1, 2 and 3, so 100, 150 and 200 coins. The clamp limit has to
// match the table's last key.
int GameConstants::RevivalPrice(int paidRevivals) {
    int counted = std::clamp(paidRevivals, 0, 2);
    return GameRevivalPriceDic().at(counted + 1);
}

int GameConstants::UndoPrice() {
    return GameBoostersPriceDic().at(InventoryItemType::Undo);
}

namespace {
// Initialising this constant is what runs the registration. The list names the class's changeable
// statics one by one, so a new one has to be added by hand.
const bool registered = engine::StaticReset::Keep(
    ResetLayer::Services, "GameConstants", GameConstants::BlockBoardHeight, GameConstants::BlockScale,
    GameConstants::IsDebug, GameConstants::ForceTutorials, GameConstants::IsReadLevelMakerData);
// The version texts have no source file of their own.
const bool versionsRegistered = engine::StaticReset::Keep(
    ResetLayer::Services, "ClientVersions", ClientVersions::LatestIOSVersion,
    ClientVersions::LatestAndroidVersion, ClientVersions::LatestAmazonVersion, ClientVersions::LatestIOSLevel,
    ClientVersions::LatestAndroidLevel, ClientVersions::LatestAmazonLevel,
    ClientVersions::LatestAndroidForcedMinLevel, ClientVersions::LatestAmazonForcedMinLevel,
    ClientVersions::LatestIOSForcedMinLevel, ClientVersions::LatestAndroidSuggestedMinLevel,
    ClientVersions::LatestIOSSuggestedMinLevel, ClientVersions::LatestAmazonSuggestedMinLevel);
}  // namespace

}  // namespace game
