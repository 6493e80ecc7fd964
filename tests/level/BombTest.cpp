/*
 * Checks which bricks each bomb kind removes and in what order blasts spread. Each test lays out a
 * level of cells, hits one bomb directly and reads the neighbours without firing a ball. Blasts
 * run to their end inside that one HitBlock call, including the bombs they set off, so results can
 * be read straight after it. The tests cover the shapes, the board's edges, the kinds that are
 * spared, a long chain and the rows above the top.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/level/board/BoardManager.h"
#include "game/level/bricks/BombBlock.h"
#include "game/level/bricks/BoxBlock.h"
#include "tests/level/KindLevels.h"
#include "tests/support/level/BoardSimulator.h"

namespace game {
namespace {

using level_test::Cell;
using level_test::KindLevel;
using level_test::TileAt;
using testing_support::BoardSimulator;

// A plain brick with five lives, so its removal shows that a blast takes a brick whole and not one
// life at a time.
constexpr Cell P{TileType::NORMAL, 5};

std::vector<Cell> Row(Cell fill, int width = 9) {
    return std::vector<Cell>(static_cast<std::size_t>(width), fill);
}

struct BlastCase {
    const char* name;
    TileType kind;
    int x;
    std::function<bool(int x, int row)> removed;  // rows 1 to 3 are full; the bomb stands at (x, 2)
};

class BlastTest : public ::testing::TestWithParam<BlastCase> {};

TEST_P(BlastTest, TheBlastTakesItsShapeAndNothingElse) {
    const BlastCase& c = GetParam();
    auto bombRow = Row(P);
    // The bomb has a single life, so one hit of 1 sets it off.
    bombRow[static_cast<std::size_t>(c.x)] = {c.kind, 1};
    BoardSimulator sim;
    sim.Load(KindLevel({{}, Row(P), bombRow, Row(P), {}}));
    auto& board = sim.board();
    TileAt(board, c.x, 2)->HitBlock(1);
    for (int row = 1; row <= 3; ++row) {
        for (int x = 0; x < 9; ++x) {
            // The bomb's own cell is left out here and checked after the loop.
            if (x == c.x && row == 2) {
                continue;
            }
            EXPECT_EQ(TileAt(board, x, row)->IsRemove(), c.removed(x, row))
                << c.name << " at " << x << "," << row;
        }
    }
    EXPECT_TRUE(TileAt(board, c.x, 2)->IsRemove());
}

// In the three full rows, the square round (4, 2) covers columns 3 to 5 in each row, so its
// predicate needs only x. The column cases leave out the row for the same reason.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BlastTest,
    ::testing::Values(
        BlastCase{"Row", TileType::BOMB, 4, [](int, int r) { return r == 2; }},
        BlastCase{"Column", TileType::COLUMNBOMB, 4, [](int x, int) { return x == 4; }},
        BlastCase{"Cross", TileType::CROSSBOMB, 4, [](int x, int r) { return x == 4 || r == 2; }},
        BlastCase{"Around", TileType::AROUNDBOMB, 4, [](int x, int) { return x >= 3 && x <= 5; }},
        // At the edges the square keeps to the board: no cell of the next or last row.
        BlastCase{"AroundLeftEdge", TileType::AROUNDBOMB, 0, [](int x, int) { return x <= 1; }},
        BlastCase{"AroundRightEdge", TileType::AROUNDBOMB, 8, [](int x, int) { return x >= 7; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Records the order in which blasts reach it.
class OrderSpy : public BoxBlock {
public:
    // Shared by all spies so that their calls land in one list in true order. Null switches
    // recording off, and the test sets it back to null because the list is a local of the test.
    static inline std::vector<int>* order = nullptr;
    void RemoveBlock() override {
        if (order) {
            order->push_back(X());
        }
        // The call names CBlock, so the block is removed as a plain one and any override in
        // BoxBlock is passed over.
        CBlock::RemoveBlock();
    }
};

TEST(BombTest, ACrossBombSetsOffABombInItsRowBeforeItsColumnIsScanned) {
    BoardSimulator sim;
    auto bombRow = Row({});
    bombRow[4] = {TileType::CROSSBOMB, 1};
    // Nine lives do not protect this bomb: a blast sets it off at once, where a ball's hit of 1
    // would not.
    bombRow[1] = {TileType::COLUMNBOMB, 9};
    auto spyRow = Row({});
    spyRow[1] = P;
    spyRow[4] = P;
    sim.Load(KindLevel({{}, bombRow, {}, spyRow}));
    auto& board = sim.board();
    // Spies over the plain bricks of row 3, in columns 1 (the column bomb's) and 4 (the cross bomb's).
    std::vector<int> order;
    OrderSpy::order = &order;
    for (int x : {1, 4}) {
        auto* spy = engine::GameObject::Create("Spy")->AddComponent<OrderSpy>();
        spy->SetInfo(TileData(static_cast<int>(TileType::NORMAL), 3, 0, 0));
        // The block index counts from row 0, nine to a row, so row 3 starts at 27.
        spy->Init(0.f, x + 27, x, 3);
        // Slots count from the game-over row instead: with -4 there, row 3 starts at 9 * 7 = 63,
        // so the spies sit in slots 64 and 67. Blasts must find the spies there and not the plain
        // bricks.
        board.Slots()[static_cast<std::size_t>(x + 9 * (3 - CBlock::GAMEOVER_HEIGHT))].Block = spy;
    }
    TileAt(board, 4, 1)->HitBlock(1);
    OrderSpy::order = nullptr;
    // The cross bomb scans its row first and meets the column bomb, whose blast reaches the spy in
    // column 1. Only then is the cross bomb's own column scanned, which reaches column 4.
    EXPECT_EQ(order, (std::vector<int>{1, 4}));
    EXPECT_TRUE(TileAt(board, 1, 1)->IsRemove());
}

// Two row bombs stand at column 0 of separate rows, one followed by the kinds a blast must leave
// and the other by the kinds it must take. Each row holds nine cells, so the loops start at 1 to
// skip the bomb.
TEST(BombTest, BlastsSpareItemsWallsAndClosedGhostsAndTakeEveryOtherKind) {
    BoardSimulator sim;
    const std::vector<Cell> spared{
        {TileType::BOMB, 1},     {TileType::BALLADD, 1},       {TileType::BALLADD2, 1},
        {TileType::BALLADD3, 1}, {TileType::BOOSTER, 1},       {TileType::ROWHIT, 1},
        {TileType::MOVEUP, 1},   {TileType::INFINITYFIXED, 1}, {TileType::GC, 4}};
    const std::vector<Cell> taken{{TileType::BOMB, 1},  {TileType::LOCK, 4}, {TileType::CHAIN, 4},
                                  {TileType::GO, 4},    {TileType::KEY, 4},  {TileType::COINADD, 4},
                                  {TileType::FIXED, 4}, {TileType::FCC, 4},  {TileType::LD, 4}};
    sim.Load(KindLevel({{}, spared, {}, taken, {}}));
    auto& board = sim.board();
    TileAt(board, 0, 1)->HitBlock(1);
    for (int x = 1; x < 9; ++x) {
        EXPECT_FALSE(TileAt(board, x, 1)->IsRemove())
            << "spared kind " << static_cast<int>(TileAt(board, x, 1)->TT());
    }
    TileAt(board, 0, 3)->HitBlock(1);
    for (int x = 1; x < 9; ++x) {
        EXPECT_TRUE(TileAt(board, x, 3)->IsRemove())
            << "taken kind " << static_cast<int>(TileAt(board, x, 3)->TT());
    }
}

TEST(BombTest, AChainOfThirtyBombsGoesOffWithinTheStackAndTakesEachBrickOnce) {
    BoardSimulator sim;
    const Cell cross{TileType::CROSSBOMB, 1};
    std::vector<Cell> second = Row(cross, 17);
    // Thirteen more after the full row of 17 makes the chain of 30.
    second.resize(13);
    sim.Load(KindLevel({{}, Row(cross, 17), second}, 17));
    auto& board = sim.board();
    ASSERT_EQ(board.leftRemoveBlockCount(), 30);
    TileAt(board, 0, 1)->HitBlock(1);
    // Everything went off within the single hit, with no step in between. A brick taken twice
    // would push the count below zero.
    EXPECT_EQ(board.leftRemoveBlockCount(), 0);
    for (const auto& block : board.Blocks()) {
        EXPECT_EQ(block->Life(), 0);
    }
    sim.Step(60);
    EXPECT_EQ(sim.State(), STATE::CAN_INPUT);  // the result waits for the turn end
}

TEST(BombTest, AColumnBlastStopsAtTheFirstBrickAboveTheTopRow) {
    BoardSimulator sim;
    std::vector<std::vector<Cell>> rows(10, {{}, P});
    rows[0] = {{}, {TileType::COLUMNBOMB, 1}};
    sim.Load(KindLevel(rows));
    auto& board = sim.board();
    TileAt(board, 1, 0)->HitBlock(1);
    for (int row = 1; row < 10; ++row) {
        // The bricks reach up to row 9 while the top row is 7, so rows 1 to 7 go and rows 8 and 9
        // stay.
        EXPECT_EQ(TileAt(board, 1, row)->IsRemove(), row <= 7) << row;
    }
}

}  // namespace
}  // namespace game
