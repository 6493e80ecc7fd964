/*
 * Checks keys, locks, chains and coin bricks by hitting tiles directly, then reading the board,
 * the coins credited and the tiles stored. The suites are aliases of PlayerFixture, whose
 * callbacks write into its own fields, so a test sees a credit or a store at once. Undo tests fire
 * first so that a ball is out, click undo, and run the turn to its end before checking what was
 * restored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collision2D.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/level/board/BoosterHandler.h"
#include "game/level/bricks/ChainBlock.h"
#include "game/level/bricks/CoinAddBlock.h"
#include "game/level/bricks/KeyBlock.h"
#include "game/level/bricks/LockBlock.h"
#include "tests/level/KindLevels.h"
#include "tests/support/level/BoardSimulator.h"

namespace game {
namespace {

using level_test::Cell;
using level_test::KindLevel;
using level_test::TileAt;
using testing_support::BoardSimulator;

constexpr Cell P{TileType::NORMAL, 5};

// A player with coins for undo, whose coin credits and stored coin tiles the test reads.
class PlayerFixture : public ::testing::Test {
protected:
    // An undo's price comes out of coins, while addCoins raises only credited, so the two never
    // mix and credited shows exactly what the bricks paid.
    PlayerFixture() {
        auto data = BoardPlayerData::Fresh();
        data.coins = [this] { return coins; };
        data.spendCoins = [this](int amount) { coins -= amount; };
        data.addCoins = [this](int amount, const std::string& reason) {
            credited += amount;
            reasons.push_back(reason);
        };
        data.collectedCoinTiles = [this] { return stored; };
        data.storeCollectedCoinTiles = [this](const std::vector<int>& tiles) {
            stored = tiles;
            ++writes;
        };
        BoardPlayerData::Bind(data);
    }
    // The bound lambdas hold this fixture's address, so they are replaced before its fields are
    // destroyed.
    ~PlayerFixture() override { BoardPlayerData::Bind(BoardPlayerData::Fresh()); }

    // A shot whose ball is still out, so an undo is allowed.
    void FireAndStep() {
        ASSERT_TRUE(sim.Fire(8.f));
        sim.Step(3);
        ASSERT_GT(sim.board().MoveBallCount(), 0);
    }
    void EndTurn() { ASSERT_TRUE(sim.RunUntilTurnEnds().ended); }

    int coins = 1000;
    int credited = 0;
    int writes = 0;
    std::vector<std::string> reasons;
    std::vector<int> stored;
    BoardSimulator sim;
};

using KeyLockTest = PlayerFixture;

TEST_F(KeyLockTest, OneOfTwoKeysOpensEveryLockAndOnlyAnOpenLockTakesHits) {
    sim.Load(KindLevel(
        {{},
         {},
         {},
         {},
         {{TileType::KEY, 1}, {}, {TileType::LOCK, 3}, {}, {TileType::LOCK, 3}, {}, {TileType::KEY, 1}}}));
    auto& board = sim.board();
    auto* lockA = TileAt<LockBlock>(board, 2, 4);
    auto* lockB = TileAt<LockBlock>(board, 4, 4);
    lockA->OnCollision({});
    lockA->HitBlock(1);
    EXPECT_EQ(lockA->Life(), 3);
    EXPECT_TRUE(lockA->IsLock());

    // The key has one life, so this hit breaks it and opens both locks while the other key stays.
    // The same contact that left the closed lock at 3 now takes it to 2.
    TileAt(board, 0, 4)->HitBlock(1);
    EXPECT_FALSE(lockA->IsLock());
    EXPECT_FALSE(lockB->IsLock());
    EXPECT_FALSE(TileAt(board, 6, 4)->IsRemove());
    lockA->OnCollision({});
    EXPECT_EQ(lockA->Life(), 2);
}

// The second key, with 9 lives, matters here: an undo that closed locks whenever a key still stood
// would wrongly close this one, whose own key broke a turn earlier.
TEST_F(KeyLockTest, AnUndoKeepsLocksAKeyOpenedInAnEarlierTurnOpen) {
    sim.Load(KindLevel({{},
                        {},
                        {},
                        {},
                        {},
                        {},
                        {{TileType::KEY, 1}, {}, {TileType::LOCK, 3}, {}, {}, {}, {}, {TileType::KEY, 9}}}));
    auto& board = sim.board();
    auto* lock = TileAt<LockBlock>(board, 2, 6);
    FireAndStep();
    TileAt(board, 0, 6)->HitBlock(1);
    EndTurn();
    ASSERT_FALSE(lock->IsLock());

    // Next turn: the shot is taken back; the other key is still there, the lock stays open.
    FireAndStep();
    board.OnClickUndo();
    EndTurn();
    EXPECT_FALSE(lock->IsLock());
    EXPECT_TRUE(TileAt(board, 0, 6)->IsRemove());
}

TEST_F(KeyLockTest, AnUndoOfTheShotThatBrokeTheKeyLocksAgain) {
    sim.Load(KindLevel({{}, {}, {}, {}, {}, {}, {{TileType::KEY, 1}, {}, {TileType::LOCK, 3}}}));
    auto& board = sim.board();
    auto* lock = TileAt<LockBlock>(board, 2, 6);
    FireAndStep();
    TileAt(board, 0, 6)->HitBlock(1);
    ASSERT_FALSE(lock->IsLock());
    board.OnClickUndo();
    EndTurn();
    EXPECT_TRUE(lock->IsLock());
    EXPECT_FALSE(TileAt(board, 0, 6)->IsRemove());
}

using ChainTest = PlayerFixture;

// A tile starts at the height of its row and each MoveBlocks lowers it by one. The chain holds its
// brick at 1 and the one above at 2; the hit is spent on the chain, leaving life 4, and the next
// move brings them to 0 and 1.
TEST_F(ChainTest, AChainedBottomBrickHoldsItsColumnUntilItsChainBreaks) {
    sim.Load(KindLevel({{}, {{}, {}, {}, {TileType::CHAIN, 4}}, {{}, {}, {}, P}}));
    auto& board = sim.board();
    auto* chain = TileAt<ChainBlock>(board, 3, 1);
    board.MoveBlocks();
    EXPECT_EQ(chain->Height(), 1);
    EXPECT_EQ(TileAt(board, 3, 2)->Height(), 2);

    chain->HitBlock(1);
    EXPECT_FALSE(chain->IsLock());
    EXPECT_EQ(chain->Life(), 4);
    board.MoveBlocks();
    EXPECT_EQ(chain->Height(), 0);
    EXPECT_EQ(TileAt(board, 3, 2)->Height(), 1);
}

TEST_F(ChainTest, APowerBallContactOnAChainedBrickBreaksOnlyTheChain) {
    sim.Load(KindLevel({{}, {P, P, P}, {P, {TileType::CHAIN, 4}, P}, {P, P, P}}));
    auto& board = sim.board();
    // The flag is on only for this one contact. Eight plain bricks surround the chained one, so
    // damage spreading to a neighbour would show as a life below 5.
    board.boosterHandler->useBooster = true;
    TileAt(board, 1, 2)->OnCollision({});
    board.boosterHandler->useBooster = false;
    EXPECT_EQ(TileAt(board, 1, 2)->Life(), 4);
    for (const auto& block : board.Blocks()) {
        if (block->TT() == TileType::NORMAL) {
            EXPECT_EQ(block->Life(), 5);
        }
    }
}

using CoinTest = PlayerFixture;

TEST_F(CoinTest, TheCoinsArePaidWhenTheBrickBreaksAndTheTileIsStoredOnce) {
    sim.Load(KindLevel({{}, {}, {}, {}, {}, {}, {{}, {}, {TileType::COINADD, 1}}}));
    auto& board = sim.board();
    int animations = 0;
    // The subscriber drops the function it is handed, so the credit checked below cannot depend on
    // the animation reporting its end.
    board.OnCoinAnimation.Subscribe([&](engine::Vector3, std::function<void()>) { ++animations; });
    FireAndStep();
    TileAt(board, 2, 6)->HitBlock(1);
    EXPECT_EQ(credited, CoinAddBlock::coinCount);
    EXPECT_EQ(reasons, std::vector<std::string>{CoinAddBlock::kCoinReason});
    // A tile is stored by its index, x + width * row, here 2 + 9 * 6 = 56.
    EXPECT_EQ(stored, std::vector<int>{2 + 9 * 6});
    EXPECT_EQ(animations, 1);

    // The board goes before the picture ends; the coins are already in.
    board.OnClickUndo();
    EndTurn();
    ASSERT_FALSE(TileAt(board, 2, 6)->IsRemove());
    // The undo stood the brick up again but took back neither its coins nor its stored tile, so
    // removing it a second time must not pay or store again.
    TileAt(board, 2, 6)->RemoveBlock();
    EXPECT_EQ(credited, CoinAddBlock::coinCount);
    EXPECT_EQ(writes, 1);
    board.Release();
    EXPECT_EQ(credited, CoinAddBlock::coinCount);
}

// The gold brick has 7 lives and is never hit by the test, so its coins can come only from the
// bomb's blast, three columns away. Its index is 3 + 9 * 1 = 12.
TEST_F(CoinTest, AGoldBrickABlastRemovesIsPaidAndStoredLikeOneBrokenByHits) {
    sim.Load(KindLevel({{}, {{TileType::BOMB, 1}, {}, {}, {TileType::COINADD, 7}}}));
    TileAt(sim.board(), 0, 1)->HitBlock(1);
    EXPECT_TRUE(TileAt(sim.board(), 3, 1)->IsRemove());
    EXPECT_EQ(credited, CoinAddBlock::coinCount);
    EXPECT_EQ(stored, std::vector<int>{3 + 9});
}

TEST_F(CoinTest, ATakenCoinTileIsAPlainBrickOnTheNextTry) {
    // The tile is marked as taken before the load, because the kind of brick is settled when the
    // board is built.
    stored = {2 + 9 * 6};
    auto level = KindLevel({{}, {}, {}, {}, {}, {}, {{}, {}, {TileType::COINADD, 1}}});
    sim.Load(level);
    EXPECT_EQ(TileAt(sim.board(), 2, 6)->TT(), TileType::NORMAL);
    EXPECT_EQ(TileAt<CoinAddBlock>(sim.board(), 2, 6), nullptr);
}

}  // namespace
}  // namespace game
