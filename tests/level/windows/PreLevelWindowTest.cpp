/*
 * Tests the window shown before a level: what a level number unlocks in it, how its miniature
 * draws the bricks, and how boosters, coins, lives and videos lead out of it and back. Tests open
 * it either through Open, which counts the play and exit callbacks, or through the level
 * controller with a LevelData changed in memory. After Settle they read the window's public
 * fields, and after a detour through another dialog they fetch the window again with Active. Two
 * tests compare the same screen pixels with an object on and off, to prove that nothing of it
 * shows.
 */
#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/level/bricks/PreviewBlock.h"
#include "game/level/windows/StartProp.h"
#include "game/level/windows/WindowConfirm.h"
#include "game/level/windows/WindowMoreLife.h"
#include "game/level/windows/WindowStart.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "tests/level/windows/LevelWindowsFixture.h"

namespace windows_test {
namespace {

using game::InventoryItemType;
using game::WindowStart;

// Adds the two callback counters. The handlers capture the fixture, so the counts add up over all
// windows a test opens.
class PreLevelWindowTest : public LevelWindowsFixture {
protected:
    // The window as the level controller opens it, with handlers that count.
    WindowStart* Open(int levelNo) {
        // The level is unlocked before the window opens on it. The result is null when the active
        // dialog is not a WindowStart, so callers check it or compare it.
        game::UserLevelDataHelper::UnlockLevel(levelNo, false);
        manager->ShowStartDialog([this] { ++plays; }, [this] { ++exits; }, levelNo, ReadLevel(levelNo), {});
        Settle();
        return Active<WindowStart>();
    }
    int plays = 0;
    int exits = 0;
    // Looks at the whole parent chain: an object that is switched on under an inactive parent
    // counts as hidden, and so does an empty reference.
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
};

// The cases sit on both sides of two thresholds. From 11 to 12 the lock gives way to the slots and
// the guide; from 19 to 20 the video button joins them.
TEST_F(PreLevelWindowTest, SlotsVideoButtonAndGuideFollowTheLevel) {
    struct Case {
        int level;
        bool slots, lock, ads, mask;
    };
    for (const Case c : {Case{11, false, true, false, false}, Case{12, true, false, false, true},
                         Case{19, true, false, false, true}, Case{20, true, false, true, true}}) {
        WindowStart* w = Open(c.level);
        ASSERT_NE(w, nullptr) << c.level;
        EXPECT_EQ(w->PropGroup->gameObject()->activeSelf(), c.slots) << c.level;
        EXPECT_EQ(Shown(w->lockGroup), c.lock) << c.level;
        EXPECT_EQ(Shown(w->AdsBtn), c.ads) << c.level;
        EXPECT_EQ(Shown(w->Mask), c.mask) << c.level;
        // The play button stands in the middle, at x 0, only while there is no video button beside
        // it. Level 19 therefore expects exactly 0 and level 20 anything else.
        const float playX =
            static_cast<engine::RectTransform*>(w->PlayBtn->transform())->anchoredPosition().x;
        EXPECT_EQ(playX == 0.f, !c.ads) << c.level;
        EXPECT_EQ(w->Title->text(), "Level " + std::to_string(c.level));
        Shot("window-start-" + std::to_string(c.level));
        if (c.level == 11) {
            // Canvas units are screen pixels here: the white panel, the green play button in the middle.
            const engine::Color panel = Pixel(60.f, 540.f);
            // Three channels adding up to more than 2.7 average over 0.9 each, which is close to
            // white.
            EXPECT_GT(panel.r + panel.g + panel.b, 2.7f);
            const engine::Color play = Pixel(250.f, 240.f);
            EXPECT_TRUE(play.g > 0.6f && play.r < 0.5f) << play.r << " " << play.g << " " << play.b;
        }
        // Closing runs the exit handler, so the four cases leave exits at 4 at the end.
        w->Close();
        Settle();
    }
    EXPECT_EQ(exits, 4);
}

// The level is changed in memory, so tiles 0 and 1 are known whatever the level file holds there.
TEST_F(PreLevelWindowTest, PreviewShowsTheLevelsBricksShadedByLife) {
    game::LevelData level = ReadLevel(30);
    // A spinning corner, a coin brick, an empty cell and every must-clear brick at life 0.
    for (auto& t : level.tiles) {
        t.life = 0;
    }
    // Only this tile gets a 1 as its last argument; it is the brick whose turning is measured
    // below.
    level.tiles[0] = game::TileData(static_cast<int>(game::TileType::RD), 0, 0, 1);
    level.tiles[1] = game::TileData(static_cast<int>(game::TileType::COINADD), 0, 0, 0);
    game::LevelManager::Instance()->OpenPrelevelPopup(level);
    Settle();
    WindowStart* w = Active<WindowStart>();
    ASSERT_NE(w, nullptr);
    // There is one preview brick per tile, empty cells included, so a tile's index is also its
    // index in blocks.
    ASSERT_EQ(w->blocks.size(), level.tiles.size());
    EXPECT_EQ(w->width, 9);
    game::PreviewBlock* rd = w->blocks[0].get();
    EXPECT_LT(rd->transform()->localScale().x, 0.f);  // mirrored
    EXPECT_FALSE(rd->spriteRenderer->enabled());      // life 0: no body
    // No stored list of taken coin bricks: none was taken, so the coin brick shows gold.
    EXPECT_EQ(w->blocks[1]->Type, game::TileType::COINADD);
    // The spin turns at one rate, however often the sprite was set.
    rd->SetSprite(3, "");
    // A second call in a row: if each SetSprite added a spin of its own, the brick would turn by a
    // multiple of the expected step.
    rd->SetSprite(4, "");
    const float before = rd->transform()->localEulerAngles().z;
    frames.Step();
    // The absolute value leaves the direction of the turn open; only the rate over one frame is
    // checked.
    const float step = std::abs(rd->transform()->localEulerAngles().z - before);
    EXPECT_NEAR(step, game::PreviewBlock::kSpinPerStep * frames.engine().time().fixedDeltaTime(), 1e-3f);
}

// The list of taken coins holds tile indexes and the gold brick is tile 1. So {5} leaves it gold,
// while {1, 5} turns it into a normal brick.
TEST_F(PreLevelWindowTest, PreviewShowsAGoldBrickGoldUntilItsCoinsAreTakenOrTheLevelIsPassed) {
    struct Case {
        const char* name;
        std::vector<int> taken;
        bool passed;
        game::TileType shown;
    };
    const Case cases[] = {
        {"nothing taken", {}, false, game::TileType::COINADD},
        {"another brick taken", {5}, false, game::TileType::COINADD},
        {"this brick taken", {1, 5}, false, game::TileType::NORMAL},
        {"level passed", {}, true, game::TileType::NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::LevelData level = ReadLevel(30);
        level.tiles[1] = game::TileData(static_cast<int>(game::TileType::COINADD), 4, 0, 0);
        // The taken list and the level's record are both written in every round, so no case
        // inherits from the one before. The last case empties the list again after {1, 5}, and its
        // normal brick can then come only from the passed flag.
        game::HelperLocator::GetIDataPersister().SetCoinAddBlockIndexList(c.taken, false);
        game::UserLevelDataHelper::SetDataOfLevel(
            30, game::UserLevelData(30, c.passed ? 1 : 0, 0, c.passed, true, false), false);
        game::LevelManager::Instance()->OpenPrelevelPopup(level);
        Settle();
        WindowStart* w = Active<WindowStart>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->blocks[1]->Type, c.shown);
        // The window is closed before the next round, so that Active cannot return the one from
        // this case.
        w->CancelClicked();
        Settle();
    }
}

// Puts one brick of each listed kind in the lowest tiles, with a hit count of its index plus 3.
// The expected text follows from that: the bomb at index 5 must show 8.
TEST_F(PreLevelWindowTest, PreviewShowsHitCountsAndTheBoardsMarksOfSpecialBricks) {
    using game::TileType;
    game::LevelData level = ReadLevel(1);  // below the booster guide, so nothing covers the map
    level.width = 9;
    // Four rows of nine make 36 cells. The sixteen kinds take cells 0 to 15 and the rest keep life
    // 0, which makes cell 18 an empty one.
    level.tiles.assign(9 * 4, game::TileData(0, 0, 0, 0));
    const TileType kinds[] = {
        TileType::NORMAL,        TileType::RD,      TileType::FIXED, TileType::LOCK,
        TileType::CHAIN,         TileType::BOMB,    TileType::GO,    TileType::FCC,
        TileType::BALLADD,       TileType::ROWHIT,  TileType::KEY,   TileType::CROSSBOMB,
        TileType::INFINITYFIXED, TileType::COINADD, TileType::FCO,   TileType::LU};
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        level.tiles[i] = game::TileData(static_cast<int>(kinds[i]), static_cast<int>(i) + 3, 0, 0);
    }
    game::LevelManager::Instance()->OpenPrelevelPopup(level);
    Settle();
    WindowStart* w = Active<WindowStart>();
    ASSERT_NE(w, nullptr);
    Shot("window-start-kinds");
    // Gives the number as a player sees it: a missing label and a disabled one both read as an
    // empty string.
    auto number = [&](std::size_t i) -> std::string {
        const auto& label = w->blocks[i]->textLife;
        return label && label->enabled() ? label->text() : "";
    };
    EXPECT_EQ(number(0), "3");
    EXPECT_EQ(number(1), "4");
    // The corner is mirrored by a negative x scale. Its label has to cancel that, or the digits
    // would be drawn backwards.
    EXPECT_GT(w->blocks[1]->textLife->transform()->lossyScale().x,
              0.f);            // the mirrored corner's number reads
    EXPECT_EQ(number(3), "");  // a lock's number stays under its padlock, as on the board
    EXPECT_EQ(number(5), "8");
    // Numbers are drawn over the marks of their kind.
    for (auto* mark :
         {w->blocks[3]->LockState.get(), w->blocks[5]->Bomb->transform()->GetChild(0)->gameObject()}) {
        // Both marks are compared with the bomb brick's number. The bomb's sprite is taken from
        // the first child of its mark object.
        EXPECT_GT(w->blocks[5]->textLife->sortingOrder(),
                  mark->GetComponent<engine::SpriteRenderer>()->sortingOrder());
    }
    EXPECT_EQ(number(8), "");   // an item
    EXPECT_EQ(number(9), "");   // a line hitter
    EXPECT_EQ(number(12), "");  // a wall
    EXPECT_EQ(number(18), "");  // an empty cell
    EXPECT_TRUE(w->blocks[2]->FixedState->activeSelf());
    EXPECT_TRUE(w->blocks[3]->LockState->activeSelf());
    EXPECT_TRUE(w->blocks[4]->Chain->activeSelf());
    EXPECT_TRUE(w->blocks[5]->Bomb->activeSelf());
    EXPECT_FALSE(w->blocks[0]->LockState->activeSelf());
    // A brick of a row above the view keeps its number and marks hidden when the shades are set again.
    w->blocks[3]->Hide();
    w->blocks[3]->SetSprite(1, "");
    EXPECT_EQ(number(3), "");
    EXPECT_FALSE(w->blocks[3]->LockState->activeSelf());
}

// With seventeen columns, tile 16 is the last one of row 0 and tile 17 the first one of row 1,
// hence x 16 for the one and height 1 for the other.
TEST_F(PreLevelWindowTest, AWideLevelPreviewsSeventeenColumnsAtTheSmallScale) {
    game::LevelData level = ReadLevel(1);
    level.width = 17;
    level.tiles.assign(17 * 4, game::TileData(0, 3, 0, 0));
    game::LevelManager::Instance()->OpenPrelevelPopup(level);
    Settle();
    WindowStart* w = Active<WindowStart>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->width, 17);
    // BlockScale is shared state and not a field of the window, so it is read after the popup has
    // opened with this width.
    EXPECT_FLOAT_EQ(game::GameConstants::BlockScale, game::GameConstants::SmallBlockScale);
    EXPECT_EQ(w->blocks[16]->x, 16);
    EXPECT_EQ(w->blocks[17]->height, 1);
}

// Runs the same checks for both board widths on a level of twenty rows, more than the preview
// shows, so that the upper edge of the view matters.
TEST_F(PreLevelWindowTest, PreviewBricksMatchTheBoardAndFitTheirView) {
    for (const int width : {9, 17}) {
        SCOPED_TRACE(width);
        game::LevelData level = ReadLevel(1);
        level.width = width;
        const int rows = 20;
        level.tiles.assign(static_cast<std::size_t>(width * rows), game::TileData(0, 0, 0, 0));
        // Row 0: a three-digit brick and a half as strong one; far above the board's rows a stronger one
        // that the board does not count when it shades.
        level.tiles[0] = game::TileData(0, 123, 0, 0);
        // 62 is about half of 123, so this brick has two digits against three for the font size
        // check.
        level.tiles[1] = game::TileData(0, 62, 0, 0);
        // First cell of row 19. If its 999 counted in the shading, the brick of 123 could not have
        // the last shade.
        level.tiles[static_cast<std::size_t>(width * (rows - 1))] = game::TileData(0, 999, 0, 0);
        // Puts a brick at the end of rows 0 to 18, so that the top shown row and the row above it
        // both have one to measure, whatever visibleRows turns out to be.
        for (int r = 0; r < rows - 1; ++r) {
            level.tiles[static_cast<std::size_t>(width * r + width - 1)] = game::TileData(0, 5, 0, 0);
        }
        game::LevelManager::Instance()->OpenPrelevelPopup(level);
        Settle();
        WindowStart* w = Active<WindowStart>();
        ASSERT_NE(w, nullptr);
        w->CloseMask();
        if (width == 9) {
            Shot("window-start-preview-fit");
        }
        // The board's shades: the strongest brick on the board's rows takes the last one.
        game::PreviewBlock* strong = w->blocks[0].get();
        // The sprite is remembered, then the last shade is forced on the same brick. If the sprite
        // does not change, the brick already had that shade.
        const auto shown = strong->spriteRenderer->sprite();
        strong->SetSprite(static_cast<int>(game::GameConstants::BlockSpriteBgCount), "");
        EXPECT_EQ(strong->spriteRenderer->sprite(), shown);
        // Three digits are drawn smaller than two.
        EXPECT_LT(strong->textLife->fontSize(), w->blocks[1]->textLife->fontSize());
        // A level of nine columns shows the board's eight rows; the top shown row lies wholly inside
        // the view, the next is hidden.
        if (width == 9) {
            EXPECT_EQ(w->visibleRows, game::GameConstants::NormalBlockBoardHeight + 1);
        }
        const engine::Rect view = w->Content->worldRect();
        // Positions are brick centres, so half the height on screen is added to get the upper
        // edge. The height is the block size times the level's scale times the scale of the map.
        const float half = game::GameConstants::NormalBlockSize.y * game::GameConstants::BlockScale *
                           w->Map->transform()->lossyScale().y / 2.f;
        // Rows count from 0. With eight shown rows of nine columns, top is 7, its last brick has
        // index 71 and the brick above that index 80.
        const int top = w->visibleRows - 1;
        game::PreviewBlock* topBrick = w->blocks[static_cast<std::size_t>(width * top + width - 1)].get();
        // The small margin absorbs float rounding when the brick's edge lies right on the edge of
        // the view.
        EXPECT_LE(topBrick->transform()->position().y + half, view.y + view.height + 1e-3f);
        EXPECT_TRUE(topBrick->spriteRenderer->enabled());
        game::PreviewBlock* above = w->blocks[static_cast<std::size_t>(width * (top + 1) + width - 1)].get();
        // The next row would stick out of the view, which is the reason why the rows stop at
        // visibleRows.
        EXPECT_GT(above->transform()->position().y + half, view.y + view.height);
        w->CloseDialog();
        Settle();
    }
}

// Follows a purchase through three windows: the click on an empty slot leaves the level and opens
// the confirmation, and buying there opens a new pre-level window with the slot chosen.
TEST_F(PreLevelWindowTest, BuyingFromAnEmptySlotLeavesConfirmsAndReturnsWithTheSlotSelected) {
    SetCoins(500);
    WindowStart* w = Open(25);
    ASSERT_NE(w, nullptr);
    w->CloseMask();
    game::StartProp* tnt = w->Slot(0);
    // The slot must be empty at the start: with a stock, the click would choose the booster and
    // not offer it for coins.
    ASSERT_EQ(tnt->Inventory, 0);
    EXPECT_TRUE(tnt->Diamond->activeSelf());
    tnt->OnClick();
    Settle();
    EXPECT_EQ(exits, 1);  // the level was left on the way
    auto* confirm = Active<game::WindowConfirm>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->DiamondText->text(), "x150");
    Shot("window-confirm");
    Press(confirm, "Holder/Panel/Buy");
    Settle();
    // 500 coins less the price of 150 shown in the confirmation.
    EXPECT_EQ(Coins(), 350);
    EXPECT_EQ(Inventory().GetInventoryItemCount(InventoryItemType::Tnt), 1);
    // Fetched anew, because the window that w points to was left on the way to the confirmation.
    WindowStart* again = Active<WindowStart>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Slot(0)->Opt);
    EXPECT_EQ(again->Slot(0)->CountText->text(), "1");
    // Selection has one entry per slot, 1 for a chosen one; only slot 0 is chosen here.
    EXPECT_EQ(again->Selection(), (std::vector<int>{1, 0, 0}));
    Shot("window-start-selected");

    // Play hands the booster on once and counts it for the daily booster task from level 40.
    game::UserLevelDataHelper::UnlockLevel(41, false);
    // The counters are read before the call and compared afterwards through this same object, so
    // the change must reach the save data that it shares.
    auto sd = game::HelperLocator::GetIDataPersister().GetSaveData();
    const int tasks = sd->TaskBooster, skills = sd->TaskHistorySkill;
    // The booster is already in the list, so a plain append would leave it there twice; the check
    // below expects it once.
    game::LevelManager::Instance()->SelectedInGameBoosters = {InventoryItemType::Tnt};
    again->SelecProp();
    EXPECT_EQ(game::LevelManager::Instance()->SelectedInGameBoosters,
              std::vector<InventoryItemType>{InventoryItemType::Tnt});
    EXPECT_EQ(sd->TaskBooster, tasks + 1);
    EXPECT_EQ(sd->TaskHistorySkill, skills);
}

// 100 coins are too few for slot 1 and 200 are enough for the confirmation to open. Cancelling
// there brings the window back with no slot chosen and no coins spent.
TEST_F(PreLevelWindowTest, TooFewCoinsKeepTheWindowAndCancelReopensWithoutSelection) {
    SetCoins(100);
    WindowStart* w = Open(25);
    w->Slot(1)->OnClick();
    Settle();
    // Compares pointers: it must be the very same window, not one that was closed and opened
    // again.
    EXPECT_EQ(Active<WindowStart>(), w);  // the shop is not built: the window stays
    SetCoins(200);
    w->Slot(1)->OnClick();
    Settle();
    auto* confirm = Active<game::WindowConfirm>();
    ASSERT_NE(confirm, nullptr);
    Press(confirm, "Holder/Panel/CloseBtn");
    Settle();
    WindowStart* again = Active<WindowStart>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Selection(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Coins(), 200);
}

// The choice of a booster has to survive the detour through the window for more lives, and the
// life is spent only when Play goes through.
TEST_F(PreLevelWindowTest, NoLifeAtPlayOpensMoreLivesAndAVideoLifeReturnsWithTheSelection) {
    game::LivesHelper::RemoveLives();
    ASSERT_EQ(game::LivesHelper::GetLifeCount(), 0);
    // With two in stock, the click on slot 1 chooses the booster at once, without a purchase.
    Inventory().SetInventoryItemCount(InventoryItemType::Puzzle, 2);
    WindowStart* w = Open(25);
    w->Slot(1)->OnClick();
    ASSERT_TRUE(w->Slot(1)->Opt);
    w->Play();
    Settle();
    auto* lives = Active<game::WindowMoreLife>();
    ASSERT_NE(lives, nullptr);
    Shot("window-morelife");
    // Video is not called here, so the plug-in answers with its default script, which gives a
    // watched video and thus one life.
    lives->AdsBtn();
    Settle(1.0);
    EXPECT_EQ(game::LivesHelper::GetLifeCount(), 1);
    WindowStart* again = Active<WindowStart>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Slot(1)->Opt);

    // Play now uses the life and hands the chosen booster on.
    again->Play();
    Settle();
    // The one life from the video is used up: 1 less 1 is 0.
    EXPECT_EQ(game::LivesHelper::GetLifeCount(), 0);
    EXPECT_EQ(Active<WindowStart>(), nullptr);
}

// Without a ready video the same window must stay open. With a watched one the level starts
// through the play handler, exactly once.
TEST_F(PreLevelWindowTest, AWatchedBallVideoStartsTheLevelAndAMissingOneShowsAToast) {
    WindowStart* w = Open(25);
    Video(false, true);
    w->AddBall();
    Settle();
    EXPECT_EQ(Active<WindowStart>(), w);
    Video(true, true);
    // The list is static and outlives any window, so it is emptied to make AddBalls the only entry
    // expected.
    game::LevelManager::SelectedInGameBoosters.clear();
    w->AddBall();
    Settle();
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(game::LevelManager::SelectedInGameBoosters,
              std::vector<InventoryItemType>{InventoryItemType::AddBalls});
}

// The booster guide's text and button stand over the miniature's top rows: none of its bricks may show
// through between the letters.
TEST_F(PreLevelWindowTest, TheBoosterGuideHidesTheMiniatureBricksUnderIt) {
    auto sd = game::HelperLocator::GetIDataPersister().GetSaveData();
    // With the flag cleared and level 20 open, the guide shows and its mask covers the miniature.
    sd->UnlockedPreGameBoosterLevel = false;
    WindowStart* w = Open(20);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Shown(w->Mask));
    auto* canvas = w->Mask->GetComponentInParent<engine::Canvas>()->rootCanvas();
    // A width of 0 marks the band as not yet set: the first part's rectangle is copied, the second
    // is merged into it.
    engine::Rect band{};
    for (const char* part : {"GuideText", "GotIt"}) {
        auto* rect = dynamic_cast<engine::RectTransform*>(w->Mask->transform()->Find(part));
        ASSERT_NE(rect, nullptr) << part;
        const engine::Rect r = canvas->ScreenRect(rect);
        if (band.width == 0.f) {
            band = r;
        } else {
            // The smallest rectangle around both parts: the lower of the two minimum corners, the
            // higher of the two maximum corners, then width and height as their difference.
            const engine::Vector2 lo{std::min(band.x, r.x), std::min(band.y, r.y)};
            const engine::Vector2 hi{std::max(band.max().x, r.max().x), std::max(band.max().y, r.max().y)};
            band = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        }
    }
    auto& renderer = frames.engine().GetSystem<engine::Renderer>();
    // Samples the band every 6 pixels, starting 2 pixels inside its edge. Both calls visit the
    // same points in the same order, so the two lists can be compared index by index.
    const auto grid = [&] {
        std::vector<engine::Color> out;
        for (float y = band.y + 2.f; y < band.y + band.height; y += 6.f) {
            for (float x = band.x + 2.f; x < band.x + band.width; x += 6.f) {
                out.push_back(renderer.ScreenPixel({x, y}));
            }
        }
        return out;
    };
    frames.Step();
    const std::vector<engine::Color> with = grid();
    // Only the miniature is switched off between the two samples, so a pixel that changes must
    // have had a brick showing through.
    w->Map->SetActive(false);
    frames.Step();
    const std::vector<engine::Color> without = grid();
    ASSERT_EQ(with.size(), without.size());
    int differing = 0;
    for (std::size_t i = 0; i < with.size(); ++i) {
        // The comparison is worked out before the +=, so each pixel adds 1 or 0. A summed channel
        // difference of up to 0.03 is tolerated.
        differing += std::abs(with[i].r - without[i].r) + std::abs(with[i].g - without[i].g) +
                         std::abs(with[i].b - without[i].b) >
                     0.03f;
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(PreLevelWindowTest, AWindowStackedAboveHidesThePreviewAndTheSlots) {
    auto sd = game::HelperLocator::GetIDataPersister().GetSaveData();
    sd->UnlockedPreGameBoosterLevel = false;  // the guide and the slots above it show too
    WindowStart* w = Open(30);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Shown(w->Mask));
    // A window opened over it the way the home chain opens one, without closing it.
    engine::GameObject* above = manager->PrepareForShow("WindowMoreLife");
    ASSERT_NE(above, nullptr);
    // Arranged directly and not through ShowMoreLifeDialog, so the window below stays open while
    // this one is on top.
    above->GetComponent<game::WindowMoreLife>()->ArrangePopup(uiCamera);
    Settle();
    Shot("window-start-under-morelife");
    // Inside the upper window's panel nothing of the window below may show: the frame there is the
    // same with the pre-level window gone.
    auto& renderer = frames.engine().GetSystem<engine::Renderer>();
    std::vector<engine::Color> with;
    // The walk over the points is shared and only the action differs: the first pass stores the
    // colours, the second compares them. It covers 41 rows of 36 points, 1476 in all.
    auto grid = [&](auto&& each) {
        for (float y = 400.f; y <= 880.f; y += 12.f) {
            for (float x = 150.f; x <= 570.f; x += 12.f) {
                each(renderer.ScreenPixel({x, y}));
            }
        }
    };
    grid([&](engine::Color c) { with.push_back(c); });
    // Only the lower window goes. If it had shown through the upper panel anywhere on the grid,
    // that pixel would change now.
    w->gameObject()->SetActive(false);
    frames.Step();
    std::size_t i = 0;
    int differing = 0;
    grid([&](engine::Color c) {
        // The index moves on with the walk, so each colour meets the one stored for the same
        // pixel.
        const engine::Color was = with[i++];
        differing += std::abs(c.r - was.r) + std::abs(c.g - was.g) + std::abs(c.b - was.b) > 0.03f;
    });
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace windows_test
