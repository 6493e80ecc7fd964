/*
 * Checks single rules of bricks, balls and the sprite registry, mostly by calling their methods
 * directly on a small loaded level. The brick tests cover what must hold when a brick is covered,
 * shown again or hit past its life, and the ball tests set a velocity and look at how it is
 * corrected. The sprite tests need a simulator first, because they reach the registry through the
 * level manager's instance.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/level/bricks/CBlock.h"
#include "game/level/ui/LevelManager.h"
#include "game/services/data/GameConstants.h"
#include "game/shell/resources/GameImageResource.h"
#include "tests/level/TestLevels.h"
#include "tests/support/level/BoardSimulator.h"

namespace game {
namespace {

using level_test::MakeLevel;
using testing_support::BoardSimulator;

TEST(BrickTest, RemovingASideMoverLetsTheBrickUnderItBeHitAgain) {
    BoardSimulator sim;
    LevelData level = MakeLevel({{}, {}, {0, 7, 7}}, 1);
    // Tile 18 is column 0 of row 2. With a range of 2 its brick can sweep over the two resting
    // bricks in columns 1 and 2.
    level.tiles[18].type = 0;
    level.tiles[18].life = 3;
    level.tiles[18].moveRange = 2;
    sim.Load(level);
    auto& board = sim.board();
    CBlock* mover = board.Blocks()[18].get();
    // Let the mover sweep until it stands over one of the resting bricks.
    BlockSlot* covered = nullptr;
    // Stops at the first step on which a slot names the mover; the limit of 200 steps makes a
    // mover that never gets there fail the check below.
    for (int i = 0; i < 200 && !covered; ++i) {
        sim.Step();
        for (int c = 1; c <= 2; ++c) {
            // The slots start at row GAMEOVER_HEIGHT rather than at row 0, so that many rows are
            // taken off the tile row before the index is worked out.
            BlockSlot& slot = board.Slots()[static_cast<std::size_t>(c + 9 * (2 - CBlock::GAMEOVER_HEIGHT))];
            if (slot.MoveBlock == mover) {
                covered = &slot;
            }
        }
    }
    ASSERT_NE(covered, nullptr);
    ASSERT_TRUE(covered->HasBlock());
    // A covered brick has its collider off, so balls meet only the mover. Removing the mover must
    // undo this, or the brick could never be hit and cleared.
    EXPECT_FALSE(covered->Block->collider2D->enabled());

    mover->RemoveBlock();
    EXPECT_EQ(covered->MoveBlock, nullptr);
    EXPECT_TRUE(covered->Block->collider2D->enabled());
    // With the mover gone, the slot's occupant is the resting brick again.
    EXPECT_EQ(covered->Occupant(), covered->Block.get());
}

// Tile 63 is column 0 of row 7, the top row of the board. Showing a brick may start its spin, and
// two spins under one id would turn it twice as fast.
TEST(BrickTest, ABrickShownAgainOnTheTopRowKeepsItsOneSpin) {
    BoardSimulator sim;
    LevelData level = MakeLevel({{}, {}, {}, {}, {}, {}, {}, {5}}, 1);
    level.tiles[63].rotDir = 1;
    sim.Load(level);
    CBlock* spinner = sim.board().Blocks()[63].get();
    ASSERT_EQ(spinner->Height(), GameConstants::BlockBoardHeight);
    spinner->Show();
    spinner->Show();
    // Kill reports how many tweens it stopped under the id, so 1 means that repeated calls left a
    // single spin.
    EXPECT_EQ(engine::Tweens::Kill(spinner->ROTATIONID()), 1);
}

TEST(BrickTest, AHitPastTheLifeRemovesTheBrickOnce) {
    BoardSimulator sim;
    sim.Load(MakeLevel({{}, {}, {2}}, 1));
    auto& board = sim.board();
    CBlock* brick = board.Blocks()[18].get();
    // The life may go below zero: 2 - 5 = -3. The brick still leaves the count of bricks to clear
    // just once.
    brick->HitBlock(5);
    EXPECT_TRUE(brick->IsRemove());
    EXPECT_EQ(board.leftRemoveBlockCount(), 0);
    brick->HitBlock(1);
    // A removed brick ignores further hits; otherwise the life would be -4.
    EXPECT_EQ(brick->Life(), -3);
}

// Calls the collision handler and Update by hand, so the velocities are exact and no physics step
// alters them.
TEST(BallTest, AStuckBallIsNudgedOffAFlatOrUprightPath) {
    BoardSimulator sim;
    sim.Load(MakeLevel({{}, {}, {}, {}, {}, {}, {}, {9}}, 1));
    Ball* ball = sim.board().BallList()[0].get();
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    ball->Move({0.f, 1.f, 0.f});
    // Six hits in a row make the ball count as stuck, and only then does Update bend its path.
    for (int i = 0; i < 6; ++i) {
        ball->OnCollisionEnter2D({});
    }
    body->setVelocity({0.f, 7.f});
    ball->Update();
    // A ball going straight up gets a sideways part of 3.5 and keeps its 7 upwards; the nearly
    // flat one below gets -3.5 downwards and keeps its 7 sideways.
    EXPECT_FLOAT_EQ(ball->Velocity().x, 3.5f);
    EXPECT_FLOAT_EQ(ball->Velocity().y, 7.f);
    body->setVelocity({7.f, 0.01f});
    ball->Update();
    EXPECT_FLOAT_EQ(ball->Velocity().x, 7.f);
    EXPECT_FLOAT_EQ(ball->Velocity().y, -3.5f);
}

TEST(BallTest, TheUpwardKickAlwaysGoesUp) {
    BoardSimulator sim;
    sim.Load(MakeLevel({{}, {}, {}, {}, {}, {}, {}, {9}}, 1));
    Ball* ball = sim.board().BallList()[0].get();
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    for (int i = 0; i < 50; ++i) {
        // The ball falls each time, moving to the left and to the right in turn, so the kick has
        // to reverse it from both sides.
        body->setVelocity({i % 2 ? 3.f : -2.f, -6.f});
        ball->MoveToUp();
        EXPECT_GE(ball->Velocity().y, 0.f);
        // The kick changes the direction only; the ball leaves at its set speed.
        EXPECT_NEAR(ball->Velocity().magnitude(), ball->speed, 1e-3f);
    }
}

TEST(SpriteRegistryTest, SetsAndLookupsWithTheirFallbacks) {
    BoardSimulator sim;
    GameImageResource& images = *LevelManager::Instance()->CurrentGameImageResource;
    const auto ball = images.GetBallSprite(GameImageResource::BallDefaulBallSpriteName);
    ASSERT_NE(ball, nullptr);
    // An unknown or empty skin name gives the default ball, so a stored name never leaves a ball
    // without a picture.
    EXPECT_EQ(images.GetBallSprite("ball-skin-from-a-newer-game"), ball);
    EXPECT_EQ(images.GetBallSprite(""), ball);
    EXPECT_NE(images.GetBallSprite("ball-skin3"), ball);
    for (int i = 1; i <= 18; ++i) {
        EXPECT_NE(images.BlockSpriteManager->GetSprite("nei-kuai1-" + std::to_string(i)), nullptr);
        EXPECT_NE(images.BlockSpriteManager->GetSprite("nei-kuai2-" + std::to_string(i)), nullptr);
        EXPECT_NE(images.BlockSpriteManager->GetSprite("nei-kuai3-" + std::to_string(i)), nullptr);
    }
    // Block sprites have no such fallback: a name past the 18th gives null, and the caller has to
    // deal with it.
    EXPECT_EQ(images.BlockSpriteManager->GetSprite("nei-kuai1-19"), nullptr);

    // Replaced by 13 sprites made here, so each lookup can be checked by its place in the list.
    // Coin and Undo share the first place, and IronBlocks takes the last, so a shorter list would
    // not cover all types.
    images.InventorySprites.clear();
    for (int i = 0; i < 13; ++i) {
        images.InventorySprites.push_back(engine::ShapePainter::CircleSprite(4, engine::Color::white()));
    }
    EXPECT_EQ(images.GetInventorySpriteByType(InventoryItemType::Coin), images.InventorySprites[0]);
    EXPECT_EQ(images.GetInventorySpriteByType(InventoryItemType::Undo), images.InventorySprites[0]);
    EXPECT_EQ(images.GetInventorySpriteByType(InventoryItemType::Thunder), images.InventorySprites[9]);
    EXPECT_EQ(images.GetInventorySpriteByType(InventoryItemType::IronBlocks), images.InventorySprites[12]);
    EXPECT_EQ(images.GetDiamondSprite(100), images.GetDiamondSprite(12500));
    // The drawn avatars: an unknown name falls back to the first.
    ASSERT_FALSE(images.UserAvatarSprites.empty());
    EXPECT_EQ(images.GetUserAvatarSpriteByName("nobody"), images.UserAvatarSprites[0]);
    // Avatar names count from 1, the list from 0.
    EXPECT_EQ(images.GetUserAvatarSpriteByName("avatar_3"), images.UserAvatarSprites[2]);
}

TEST(SpriteRegistryTest, AStoredSkinTheGameDoesNotKnowDrawsTheDefaultBall) {
    auto data = BoardPlayerData::Fresh();
    data.selectedBallName = [] { return std::string("retired-skin"); };
    // Bound before the simulator is built and the level loaded, so the balls are made with the
    // unknown name.
    BoardPlayerData::Bind(data);
    BoardSimulator sim;
    sim.Load(MakeLevel({{4}}, 3));
    GameImageResource& images = *LevelManager::Instance()->CurrentGameImageResource;
    EXPECT_EQ(sim.board().BallList()[0]->spriteRenderer->sprite(),
              images.GetBallSprite(GameImageResource::BallDefaulBallSpriteName));
    BoardPlayerData::Bind(BoardPlayerData::Fresh());
}

}  // namespace
}  // namespace game
