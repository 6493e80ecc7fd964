/*
 * Pins the item ids, the board geometry and the prices that other code depends on. Most checks are
 * plain lookups, but ApplyBoardForWidth also writes static values of GameConstants, so that test
 * has to put them back.
 */
#include <gtest/gtest.h>

#include "game/services/data/GameConstants.h"
#include "game/services/data/InventoryItemType.h"

namespace game {
namespace {

TEST(InventoryItemTypeTest, ValuesAreTheBackendItemIds) {
    EXPECT_EQ(InventoryItemTypeFromId(12), InventoryItemType::Hammer);
    EXPECT_EQ(InventoryItemTypeFromId(1), InventoryItemType::Coin);
    // 26 is the highest id known and 27 the first one refused. A new item kind moves this edge,
    // and the inventory sync test relies on 27 being unknown too.
    EXPECT_EQ(InventoryItemTypeFromId(26), InventoryItemType::InGameBoosterSelectChest);
    EXPECT_EQ(InventoryItemTypeFromId(27), std::nullopt);
    EXPECT_EQ(InventoryItemTypeFromId(-1), std::nullopt);
    EXPECT_TRUE(HoldsDate(InventoryItemType::Life));
    EXPECT_TRUE(HoldsDate(InventoryItemType::UnlimitedLives));
    EXPECT_FALSE(HoldsDate(InventoryItemType::GiftedLife));
}

TEST(GameConstantsTest, BoardGeometryFollowsTheLevelWidth) {
    struct Case {
        int width;
        float scale;
        int top, gameOver, warning, columns;
    };
    // There are only two boards. Widths 9 and 0 give the 9-column one, and 10 and 17 both give the
    // 17-column one, so the resulting width can differ from the width passed in.
    for (const Case& c : {Case{9, 0.63f, 7, -4, -3, 9}, Case{0, 0.63f, 7, -4, -3, 9},
                          Case{10, 0.34f, 16, -6, -5, 17}, Case{17, 0.34f, 16, -6, -5, 17}}) {
        SCOPED_TRACE(c.width);
        BoardGeometry g = GameConstants::ApplyBoardForWidth(c.width);
        EXPECT_EQ(g.width, c.columns);
        EXPECT_FLOAT_EQ(g.scale, c.scale);
        EXPECT_EQ(g.height, c.top);
        EXPECT_EQ(g.gameOverHeight, c.gameOver);
        EXPECT_EQ(g.warningHeight, c.warning);
        // Besides returning the geometry, the call stores scale and height in statics.
        EXPECT_FLOAT_EQ(GameConstants::BlockScale, c.scale);
        EXPECT_EQ(GameConstants::BlockBoardHeight, c.top);
    }
    // These statics outlive the test, and later tests in the same process would otherwise see the
    // last case's board.
    GameConstants::BlockScale = 1.0f;
    GameConstants::BlockBoardHeight = 19;
}

TEST(GameConstantsTest, TenLevelRewardAndRevivalPrices) {
    for (int index = 0; index < 200; ++index)
        ASSERT_EQ(GameConstants::GamePassRewardForLevelIndex(index), 20) << index;
    EXPECT_EQ(GameConstants::GamePassRewardForLevelIndex(5000), 20);
    // The price climbs by 50 from 100 and stops at 200: from the third revival on it stays there,
    // as index 7 shows.
    EXPECT_EQ(GameConstants::RevivalPrice(0), 100);
    EXPECT_EQ(GameConstants::RevivalPrice(1), 150);
    EXPECT_EQ(GameConstants::RevivalPrice(2), 200);
    EXPECT_EQ(GameConstants::RevivalPrice(7), 200);
}

}  // namespace
}  // namespace game
