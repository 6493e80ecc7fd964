/*
 * Checks, turn by turn, how bricks that are pinned, change state, spin or cover four cells behave
 * on a simulated board. A test describes a level as rows of cells counted from the bottom, loads
 * it into a BoardSimulator, then drives turns with MoveBlocks and hits with HitBlock, OnCollision
 * or OnTrigger. TileAt looks a brick up by the cell it had in the level, so the same coordinates
 * still find it after it has moved, and its Height shows how far it came down. The four-cell tests
 * share a fixture whose Load must run first, since it sets the brick pointer they use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoosterHandler.h"
#include "game/level/board/GuideLine.h"
#include "game/level/bricks/FixedChangeBlock.h"
#include "game/level/bricks/GhostBlock.h"
#include "game/level/bricks/RotBlock.h"
#include "game/level/bricks/RowHitBlock.h"
#include "game/level/bricks/TxTBlock.h"
#include "game/services/data/GameConstants.h"
#include "tests/level/KindLevels.h"
#include "tests/support/level/BoardSimulator.h"

namespace game {
namespace {

using level_test::Cell;
using level_test::KindLevel;
using level_test::TileAt;
using testing_support::BoardSimulator;

constexpr Cell P{TileType::NORMAL, 5};
constexpr Cell Hitter{TileType::ROWHIT, 1};

TEST(FixedTest, APinnedBrickNeverMovesAndHoldsTheBricksAbove) {
    BoardSimulator sim;
    sim.Load(KindLevel({{}, {{TileType::FIXED, 3}, {TileType::INFINITYFIXED, 1}}, {P, P}}));
    auto& board = sim.board();
    for (int turn = 0; turn < 3; ++turn) {
        board.MoveBlocks();
    }
    EXPECT_EQ(TileAt(board, 0, 2)->Height(), 2);
    EXPECT_EQ(TileAt(board, 1, 2)->Height(), 2);
    // Five damage is more than the wall's 1, yet the wall must stay: its number is not a life that
    // hits can use up.
    TileAt(board, 1, 1)->HitBlock(5);
    EXPECT_FALSE(TileAt(board, 1, 1)->IsRemove());
    // Damage equal to the pinned brick's 3 removes it, so the next move lets the brick above drop
    // from row 2 to row 1.
    TileAt(board, 0, 1)->HitBlock(3);
    board.MoveBlocks();
    EXPECT_EQ(TileAt(board, 0, 2)->Height(), 1);
    EXPECT_EQ(TileAt(board, 0, 1)->Height(), 1);
}

// Every live resting brick in a cell of its own, hidden rows above the top included.
void ExpectOneBrickPerCell(BoardManager& board) {
    std::set<std::pair<int, int>> taken;
    for (const auto& b : board.Blocks()) {
        if (!b || b->IsRemove() || b->TT() == TileType::NONE || b->HasMoveRange()) {
            continue;
        }
        // emplace reports false when the pair is already in the set, so the second brick found in
        // a cell fails the check and is named by its cell.
        EXPECT_TRUE(taken.emplace(b->X(), b->Height()).second)
            << "two bricks at column " << b->X() << ", row " << b->Height();
    }
}

TEST(FixedTest, APileHeldByAWallKeepsOneBrickPerCellAboveTheTopRow) {
    struct Case {
        const char* name;
        Cell wall;
        Cell top;  // the pile's highest brick, out of sight
    };
    const Case cases[] = {
        {"wall, plain bricks", {TileType::INFINITYFIXED, 1}, P},
        {"pinned brick, ghost on top", {TileType::FIXED, 9}, {TileType::GO, 5}},
        {"wall, four-cell brick on top", {TileType::INFINITYFIXED, 1}, {TileType::TXT, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pile fills the column from the wall to the top row and goes on out of sight.
        std::vector<std::vector<Cell>> rows = {{}, {c.wall, c.wall}};
        // Rows 2 to N + 5 are plain, N being NormalBlockBoardHeight; with the two rows below and
        // the single top brick the list has N + 7 rows, and topRow is N + 6.
        for (int row = 2; row <= GameConstants::NormalBlockBoardHeight + 5; ++row) {
            rows.push_back({P, P});
        }
        rows.push_back({c.top});
        const int topRow = static_cast<int>(rows.size()) - 1;
        BoardSimulator sim;
        sim.Load(KindLevel(rows));
        auto& board = sim.board();
        for (int turn = 0; turn < 8; ++turn) {
            board.MoveBlocks();
            ExpectOneBrickPerCell(board);
        }
        EXPECT_EQ(TileAt(board, 0, topRow)->Height(), topRow);
        // The wall can't be destroyed, so just the case with pinned bricks goes on to the falling
        // half.
        if (c.wall.type != TileType::FIXED) {
            continue;
        }
        // Freed, the pile comes down without two bricks ever meeting.
        TileAt(board, 0, 1)->HitBlock(100);
        TileAt(board, 1, 1)->HitBlock(100);
        for (int turn = 0; turn < 4; ++turn) {
            board.MoveBlocks();
            ExpectOneBrickPerCell(board);
        }
        EXPECT_EQ(TileAt(board, 0, topRow)->Height(), topRow - 4);
    }
}

TEST(FixedChangeTest, ARowHitterReachesAClosedMetalBrickButABallDoesNot) {
    BoardSimulator sim;
    sim.Load(KindLevel({{}, {}, {{TileType::FCC, 4}, {TileType::FCO, 4}, {}, {}, {}, {}, Hitter}}));
    auto& board = sim.board();
    auto* closed = TileAt<FixedChangeBlock>(board, 0, 2);
    auto* open = TileAt<FixedChangeBlock>(board, 1, 2);
    ASSERT_FALSE(closed->IsOpen());
    ASSERT_TRUE(open->IsOpen());
    closed->OnCollision({});
    open->OnCollision({});
    EXPECT_EQ(closed->Life(), 4);
    EXPECT_EQ(open->Life(), 3);
    // The row hitter sits in column 6 of the same row; triggering it takes one life from both
    // bricks, closed or not, so they end at 3 and 2.
    TileAt(board, 6, 2)->OnTrigger(nullptr);
    EXPECT_EQ(closed->Life(), 3);
    EXPECT_EQ(open->Life(), 2);

    // A turn swaps closed to open in place: type and animation change, but the row stays 2
    // although nothing lies under the brick.
    board.MoveBlocks();
    EXPECT_TRUE(closed->IsOpen());
    EXPECT_EQ(closed->TT(), TileType::FCO);
    EXPECT_EQ(closed->LastAnimation(), "open");
    EXPECT_EQ(closed->Height(), 2);
}

TEST(GhostTest, AGhostTogglesOnlyBelowTheTopRowAndAClosedOneTakesNothing) {
    BoardSimulator sim;
    std::vector<std::vector<Cell>> rows(9);
    rows[8] = {{TileType::GO, 4}};
    sim.Load(KindLevel(rows));
    auto& board = sim.board();
    auto* ghost = TileAt<GhostBlock>(board, 0, 8);
    // Starting above the top row matters: the first move must only bring the ghost into view, and
    // the toggling starts with the second.
    ASSERT_GT(ghost->Height(), GameConstants::BlockBoardHeight);
    board.MoveBlocks();  // reaches the top row: shown as it is
    EXPECT_EQ(ghost->Height(), GameConstants::BlockBoardHeight);
    EXPECT_TRUE(ghost->IsOpen());
    board.MoveBlocks();
    EXPECT_FALSE(ghost->IsOpen());
    EXPECT_EQ(ghost->TT(), TileType::GC);
    EXPECT_FALSE(ghost->collider2D->enabled());
    // Switching the collider on from outside must not make a closed ghost solid; it stays off
    // until the ghost opens again.
    ghost->SetCollider(true);
    EXPECT_FALSE(ghost->collider2D->enabled());
    ghost->HitBlock(1);
    ghost->OnCollision({});
    EXPECT_EQ(ghost->Life(), 4);
    board.MoveBlocks();
    EXPECT_TRUE(ghost->IsOpen());
    EXPECT_TRUE(ghost->collider2D->enabled());
}

TEST(RotTest, ASpinningBrickTurnsAndKeepsItsNumberUpright) {
    BoardSimulator sim;
    sim.Load(KindLevel({{}, {}, {{TileType::ROT, 6, 1}, {TileType::ROT, 6, 0}}}));
    sim.Step(20);
    auto* spinning = TileAt(sim.board(), 0, 2);
    const float turned = spinning->transform()->eulerAngles().z;
    // remainder folds the angle into -180 to 180, so 359.5 counts as -0.5 and a brick barely off
    // zero isn't taken for a turned one.
    EXPECT_GT(std::fabs(std::remainder(turned, 360.f)), 1.f);
    EXPECT_NEAR(std::remainder(spinning->textLife->transform()->eulerAngles().z, 360.f), 0.f, 1e-3f);
    EXPECT_NEAR(TileAt(sim.board(), 1, 2)->transform()->eulerAngles().z, 0.f, 1e-3f);
}

TEST(RotTest, ASpinningBrickAboveTheTopRowShowsNoMarkUntilItComesDown) {
    std::vector<std::vector<Cell>> rows(GameConstants::NormalBlockBoardHeight + 2);
    rows.back() = {{TileType::ROT, 6, 1}};
    BoardSimulator sim;
    sim.Load(KindLevel(rows));
    auto& board = sim.board();
    auto* spinning = TileAt<RotBlock>(board, 0, static_cast<int>(rows.size()) - 1);
    ASSERT_NE(spinning->spinMark, nullptr);
    ASSERT_GT(spinning->Height(), GameConstants::BlockBoardHeight);
    EXPECT_FALSE(spinning->spinMark->enabled());
    board.MoveBlocks();
    ASSERT_EQ(spinning->Height(), GameConstants::BlockBoardHeight);
    EXPECT_TRUE(spinning->spinMark->enabled());
}

// The four-cell brick at (3, 2)-(4, 3); a pinned brick may stand under its right-hand cell.
class FourCellTest : public ::testing::Test {
protected:
    // Call it first in a test, and again for a fresh brick with 9 life: four points at the brick
    // of the level last loaded.
    void Load(bool blocked) {
        std::vector<std::vector<Cell>> rows(5);
        rows[2] = {{}, {}, {}, {TileType::TXT, 9}};
        rows[3] = {Hitter};
        rows[1] = {{}, {}, {}, {}, blocked ? Cell{TileType::FIXED, 5} : Cell{}};
        sim.Load(KindLevel(rows));
        four = TileAt<TxTBlock>(sim.board(), 3, 2);
    }
    BoardSimulator sim;
    TxTBlock* four = nullptr;
};

TEST_F(FourCellTest, TheBrickTakesItsFourCellsAndOnlyItsActiveQuarterIsTouched) {
    Load(false);
    auto& slots = sim.board().Slots();
    for (auto [c, r] : {std::pair{3, 2}, {3, 3}, {4, 3}, {4, 2}}) {
        // Slots lie row by row, nine to a row, starting with row GAMEOVER_HEIGHT, so the row's
        // distance from that height times nine, plus the column, gives the index.
        EXPECT_EQ(slots[static_cast<std::size_t>(c + 9 * (r - CBlock::GAMEOVER_HEIGHT))].Block.get(), four)
            << c << "," << r;
    }
    ASSERT_EQ(four->CurIndex(), 0);
    engine::Collision2D contact;
    contact.collider = four->collider2Ds[1].get();
    // With quarter 0 active, a touch on quarter 1's collider is ignored; the same touch on quarter
    // 0's takes the life from 9 to 8.
    four->OnCollision(contact);
    EXPECT_EQ(four->Life(), 9);
    contact.collider = four->collider2Ds[0].get();
    four->OnCollision(contact);
    EXPECT_EQ(four->Life(), 8);
}

TEST_F(FourCellTest, ARowHitterInTheUpperRowReachesItOnlyThroughQuarterOneOrTwo) {
    Load(true);
    auto* hitter = TileAt(sim.board(), 0, 3);
    int life = four->Life();
    for (int quarter = 0; quarter < 4; ++quarter) {
        // The quarters run from lower left through upper left and upper right to lower right. Row
        // 3 therefore meets the brick at quarters 1 and 2, and the life goes 9, 8, 7, 7.
        four->ChangeInfoPerTurn(quarter);
        hitter->OnTrigger(nullptr);
        const bool upper = quarter == 1 || quarter == 2;
        EXPECT_EQ(four->Life(), upper ? life - 1 : life) << "quarter " << quarter;
        life = four->Life();
    }
}

TEST_F(FourCellTest, BlockedUnderOneLowerCellItStaysAndItsQuarterAdvances) {
    Load(true);
    sim.board().MoveBlocks();
    EXPECT_EQ(four->Height(), 2);
    // The quarter goes on with the turn whether or not the brick could move down.
    EXPECT_EQ(four->CurIndex(), 1);
    Load(false);
    sim.board().MoveBlocks();
    EXPECT_EQ(four->Height(), 1);
    EXPECT_EQ(four->CurIndex(), 1);
}

TEST_F(FourCellTest, ThePowerBallsMarksShowOnlyWhereTheGuideMeetsTheActiveQuarter) {
    // Straight up from the launch point the guide runs through the right-hand cells, quarters 3 and 2.
    struct Case {
        int quarter;
        std::size_t marks;  // the brick met, then its active cell with the three others of the square
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 5}, Case{3, 5}}) {
        Load(false);
        four->ChangeInfoPerTurn(c.quarter);
        sim.board().boosterHandler->useBooster = true;
        // 90 degrees is straight up. With quarter 2 active the line passes the inactive lower
        // right cell and meets the upper one; with 0 or 1 active it finds nothing to mark.
        sim.board().MoveAsJoystick(90.f);
        EXPECT_EQ(sim.board().guideLine->boosterguideList().size(), c.marks) << "quarter " << c.quarter;
        sim.board().boosterHandler->useBooster = false;
        sim.board().JoystickExit();
    }
}

TEST(FourCellEdgeTest, InTheLastColumnItsRightHandCellsAreOutsideTheGrid) {
    BoardSimulator sim;
    std::vector<std::vector<Cell>> rows(4);
    rows[1] = {{}, {}, {}, {}, {}, {}, {}, {}, {TileType::TXT, 9}};
    rows[2] = {P};
    sim.Load(KindLevel(rows));
    auto& board = sim.board();
    auto* four = TileAt<TxTBlock>(board, 8, 1);
    auto cell = [&](int c, int r) {
        // Column 9 of row 1 would give the same index as (0, 2), since 9 + 9 * (1 - g) equals 0 +
        // 9 * (2 - g); the right-hand cells must be dropped, not written there.
        return board.Slots()[static_cast<std::size_t>(c + 9 * (r - CBlock::GAMEOVER_HEIGHT))].Block.get();
    };
    EXPECT_EQ(cell(8, 1), four);
    EXPECT_EQ(cell(8, 2), four);
    EXPECT_NE(cell(0, 2), four);  // not the next row's first cell
    EXPECT_NE(cell(0, 3), four);
    board.MoveBlocks();
    EXPECT_EQ(four->Height(), 0);
    EXPECT_EQ(TileAt(board, 0, 2)->Height(), 1);  // its column is not held by the four-cell brick
}

}  // namespace
}  // namespace game
