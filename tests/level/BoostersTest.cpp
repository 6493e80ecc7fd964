/*
 * Plays the four boosters and the extra balls from a video on a simulated board. A fixture binds
 * callbacks over its own coins, stock and progress into BoardPlayerData, so a tap through the
 * board's click methods reads and charges that player, while shop, toasts and coin updates are
 * recorded. Tests load a level, set up the player, tap, step the simulator and compare board
 * state, ball counts and the player's means. The last two tests check the unlock levels and an
 * older booster bar with data of their own. BoardPlayerData and the SDK platform are bound through
 * static calls and outlive a test, so their users reset them at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/android/DesktopVellPlugin.h"
#include "engine/android/PluginRecords.h"
#include "engine/core/GameObject.h"
#include "engine/render/ShapePainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/level/board/BoosterHandler.h"
#include "game/level/boosters/BoosterManagerUi.h"
#include "game/level/boosters/DoubleBallHandler.h"
#include "game/level/boosters/HammerHandler.h"
#include "game/level/boosters/LaserBallHandler.h"
#include "game/level/boosters/ThunderHandler.h"
#include "game/level/bricks/CBlock.h"
#include "game/level/ui/TutorialHandler.h"
#include "tests/level/TestLevels.h"
#include "tests/support/TempDir.h"
#include "tests/support/level/BoardSimulator.h"

namespace game {
namespace {

using level_test::MakeLevel;
using testing_support::BoardSimulator;
using T = InventoryItemType;

// The boosters with a button on the board, for tests that loop over them. Their stock is kept
// under T, the inventory type, and Handler(b).ItemType() leads from one to the other.
enum class Booster { Hammer, Thunder, Laser, Double };
const char* Name(Booster b) {
    switch (b) {
        case Booster::Hammer:
            return "hammer";
        case Booster::Thunder:
            return "thunder";
        case Booster::Laser:
            return "laser";
        case Booster::Double:
            return "double ball";
    }
    // Reached only by a value outside the enum; with it every path returns a string.
    return "?";
}

// The simulator's board over a player of our own: coins, booster stock, progress; the shop and the
// toasts recorded.
class BoosterFixture : public ::testing::Test {
public:
    // The callbacks capture this and read the fields at the moment of the call, so a test may
    // change coins, stock or progress after a level is loaded and the next tap sees it. The
    // simulator is a member and so already exists when the data is bound.
    BoosterFixture() {
        auto data = BoardPlayerData::Fresh();
        data.coins = [this] { return coins; };
        data.spendCoins = [this](int amount) { coins -= amount; };
        // A type that was never set is inserted by the map with a count of 0, so an empty map
        // means no stock of anything.
        data.itemCount = [this](T type) { return stock[type]; };
        data.removeItem = [this](T type, int amount) { stock[type] -= amount; };
        data.maxReachedLevel = [this] { return maxReached; };
        data.isPassed = [this](int level) { return passed.count(level) > 0; };
        data.vipSecondsLeft = [this] { return vip ? 3600 : 0; };
        BoardPlayerData::Bind(data);
        // The shop is not shown. Its continuation is kept, so a test can look at the board while
        // the shop would be open and then play the return by calling shopClose.
        board().openShop = [this](std::function<void()> afterClose) {
            ++shopOpened;
            shopClose = std::move(afterClose);
        };
        board().showToast = [this](const std::string& key) { toasts.push_back(key); };
        board().OnUpdateCoin.Subscribe([this] { ++coinUpdates; });
    }
    // The bound callbacks point into this object, so they are replaced here, before its members
    // are destroyed.
    ~BoosterFixture() override { BoardPlayerData::Bind(BoardPlayerData::Fresh()); }

    BoardManager& board() { return sim.board(); }
    // Level n: one row of bricks at row 3 and a few balls.
    void LoadLevel(int n, std::vector<int> row = {5, 5, 5, 5, 5, 5, 5, 5, 5}, int balls = 3) {
        // The three empty rows put the bricks at row 3, so their tile indices start at 3 * 9 = 27.
        // A row shorter than nine columns is allowed.
        LevelData level = MakeLevel({{}, {}, {}, row}, balls);
        // The index counts from zero while tests speak of level numbers: level 41 is index 40.
        level.index = n - 1;
        sim.Load(level);
    }
    // Dereferences the button the board holds, so it must not be asked for a booster whose button
    // was bound as null. Double leaves the switch and takes the last return, which gives every
    // path a value.
    BoosterButtonHandler& Handler(Booster b) {
        switch (b) {
            case Booster::Hammer:
                return *board().Boosters().HammerButton();
            case Booster::Thunder:
                return *board().Boosters().ThunderButton();
            case Booster::Laser:
                return *board().Boosters().LaserButton();
            case Booster::Double:
                break;
        }
        return *board().Boosters().DoubleBallButton();
    }
    void Click(Booster b) {
        switch (b) {
            case Booster::Hammer:
                return board().OnClickHammer();
            case Booster::Thunder:
                return board().OnClickThunder();
            case Booster::Laser:
                return board().OnClickLaser();
            case Booster::Double:
                return board().OnClickDoubleBall();
        }
    }
    // Whether the booster acted on the board.
    bool Acted(Booster b) {
        // Hammer and thunder show as a board state that falls back to CAN_INPUT within a second,
        // so for them this must be asked right after the tap. Laser and double ball are flags on
        // their buttons that stay on until the volley ends.
        switch (b) {
            case Booster::Hammer:
                return board().State() == STATE::HAMMER;
            case Booster::Thunder:
                return board().State() == STATE::THUNDER;
            case Booster::Laser:
                return board().Boosters().LaserButton()->UseLaser();
            case Booster::Double:
                return board().Boosters().DoubleBallButton()->IsUse();
        }
        return false;
    }

    // Steps until the whole volley is out; the balls in flight and home.
    int LaunchedBalls() {
        // The limit of 2000 steps turns a launch that never finishes into a wrong count instead of
        // an endless loop.
        for (int i = 0; i < 2000 && board().IsLaunching(); ++i) {
            sim.Step();
        }
        // Early balls may be home before the last one leaves, so both groups are needed to get the
        // size of the volley.
        return board().MoveBallCount() + board().ReturnedBallCount();
    }

    BoardSimulator sim;
    int coins = 0;
    std::map<T, int> stock;
    // Above the highest unlock level of the four boosters, 25, so nothing is locked unless a test
    // lowers it.
    int maxReached = 100;
    // Numbers of the levels already won. A booster is free on its unlock level only while that
    // level is not in here.
    std::set<int> passed;
    // With VIP a level gives bonus balls on top of its own: 5 balls become 10 in the double ball
    // test.
    bool vip = false;
    int shopOpened = 0;
    // The continuation handed over with the latest shop opening; empty until the shop is first
    // asked for.
    std::function<void()> shopClose;
    std::vector<std::string> toasts;
    int coinUpdates = 0;
};

// ---------------------------------------------------------------- the click decision

struct ClickCase {
    const char* name;
    int level;
    int coins;
    int stock;
    int maxReached;
    // Brings the board into the state under test. It runs after the level is loaded and before the
    // case's stock is set; null when the loaded level is enough.
    std::function<void(BoosterFixture&, Booster)> before;
    bool acts;
    // Coins and stock are both checked after the tap, so a case also shows which of the two paid,
    // or that neither did.
    int coinsAfter;
    int stockAfter;
    const char* toast;  // "" for none
    // Whether the button's hint for a locked booster is up after the tap.
    bool lockText;
    bool shop;
};

// Adds nothing to the fixture; it gives the tests of the click decision a suite name of their own.
class BoosterClickTest : public BoosterFixture {};

// Runs one table for each booster, a freshly loaded level per row. The rows that expect a refusal,
// apart from the shop one, hold 500 coins and one item, enough to pay either way, so a tap without
// effect can only come from the condition the row names.
TEST_F(BoosterClickTest, EveryBoosterDecidesInTheOrderOfRefusalLockFreeStockCoinsShop) {
    const auto power = [](BoosterFixture& f, Booster) { f.board().boosterHandler->useBooster = true; };
    // Switches on the partner, double ball for laser and laser otherwise, paying from a stock of
    // one so that the 500 coins stay whole. The stock is then emptied, and the case sets its own
    // afterwards.
    const auto otherOn = [](BoosterFixture& f, Booster b) {
        f.stock[b == Booster::Laser ? T::DoubleBall : T::LaserBall] = 1;
        f.Click(b == Booster::Laser ? Booster::Double : Booster::Laser);
        f.stock.clear();
    };
    const auto lesson = [](BoosterFixture& f, Booster) { f.board().tutorialHandler->Tutorial_Booster(); };
    // ASSERT_TRUE inside a lambda leaves only the lambda: a failed shot is reported, but the case
    // itself goes on.
    const auto flying = [](BoosterFixture& f, Booster) {
        ASSERT_TRUE(f.sim.Fire(80.f));
        f.sim.Step(3);
    };
    for (Booster b : {Booster::Hammer, Booster::Thunder, Booster::Laser, Booster::Double}) {
        const int price = b == Booster::Hammer || b == Booster::Thunder ? 100 : 200;
        // Asked before the first level is loaded, which works because the buttons come with the
        // simulator's board.
        const int unlock = Handler(b).UnlockLevel();
        // The level whose free lesson puts up another booster's arrow.
        const int otherLesson = b == Booster::Thunder ? 15 : 10;
        // Laser and double ball shut each other out and are refused while a power ball is armed;
        // hammer and thunder have no such rows.
        const bool exclusive = b == Booster::Laser || b == Booster::Double;
        // Rows follow the order of the decision. The last ones show what pays first: on the unlock
        // level neither coins nor stock move, with 2 in stock one goes and the 500 coins stay, and
        // without stock the price is taken. For thunder at 100, 100 coins act and leave 0, while
        // 99 open the shop and stay 99.
        std::vector<ClickCase> cases = {
            {"another booster's arrow up", otherLesson, 500, 1, 100, nullptr, false, 500, 1, "", false,
             false},
            {"locked", 41, 500, 1, unlock - 1, nullptr, false, 500, 1, "", true, false},
            {"in a lesson", 41, 500, 1, 100, lesson, false, 500, 1, "", false, false},
            {"during a volley", 41, 500, 1, 100, flying, false, 500, 1, "", false, false},
            {"free on its unlock level", unlock, 500, 1, unlock, nullptr, true, 500, 1, "", false, false},
            {"from stock", 41, 500, 2, 100, nullptr, true, 500, 1, "", false, false},
            {"from coins", 41, price, 0, 100, nullptr, true, 0, 0, "", false, false},
            {"to the shop", 41, price - 1, 0, 100, nullptr, false, price - 1, 0, "", false, true},
        };
        if (exclusive) {
            // Inserted behind the first row, so that the list still reads in the order of the
            // decision: a foreign arrow refuses silently, then these two refuse with a toast, and
            // only then comes the lock.
            cases.insert(cases.begin() + 1, {{"power ball armed", 41, 500, 1, 100, power, false, 500, 1,
                                              "BoosterUseTips", false, false},
                                             {"the other of laser and double on", 41, 500, 1, 100, otherOn,
                                              false, 500, 1, "BoosterUseTips", false, false}});
        }
        for (const ClickCase& c : cases) {
            SCOPED_TRACE(std::string(Name(b)) + ": " + c.name);
            coins = c.coins;
            maxReached = c.maxReached;
            // Emptied before the level loads, so that no item of the previous case is there when
            // the before step runs.
            stock.clear();
            LoadLevel(c.level);
            if (c.before) {
                c.before(*this, b);
            }
            // Must come after the before step, which may clear the whole stock, as otherOn does.
            stock[Handler(b).ItemType()] = c.stock;
            // The before step can raise toasts and coin updates of its own; from here on only
            // those of the tap are counted.
            toasts.clear();
            shopOpened = coinUpdates = 0;
            Click(b);
            EXPECT_EQ(Acted(b), c.acts);
            EXPECT_EQ(coins, c.coinsAfter);
            EXPECT_EQ(stock[Handler(b).ItemType()], c.stockAfter);
            // The whole list is compared, so a second toast fails the case as much as a wrong one.
            EXPECT_EQ(toasts, c.toast[0] ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
            EXPECT_EQ(Handler(b).IsLockTextShown(), c.lockText);
            EXPECT_EQ(shopOpened, c.shop ? 1 : 0);
            if (c.shop) {
                // Back from the shop with nothing bought: the coin labels refresh, nothing is used.
                ASSERT_TRUE(shopClose);
                // The refresh belongs to the return from the shop, not to its opening.
                EXPECT_EQ(coinUpdates, 0);
                shopClose();
                EXPECT_EQ(coinUpdates, 1);
                EXPECT_FALSE(Acted(b));
                EXPECT_EQ(sim.State(), STATE::CAN_INPUT);
            }
            // A paid tap has to refresh the coin labels; the number of refreshes is left open.
            if (std::string(c.name) == "from coins") {
                EXPECT_GE(coinUpdates, 1);
            }
            // Ends a lesson the case may have started before the next case loads its level.
            board().tutorialHandler->Release();
        }
    }
}

// Runs at 9 levels reached, one short of thunder's unlock level of 10, which leaves double ball,
// opening at 20, locked as well.
TEST_F(BoosterClickTest, ALockedButtonShowsItsHintForThreeSecondsAndASecondTapRestartsIt) {
    maxReached = 9;
    LoadLevel(41);
    auto& thunder = *board().Boosters().ThunderButton();
    ASSERT_TRUE(thunder.IsLock());
    board().OnClickThunder();
    EXPECT_TRUE(thunder.IsLockTextShown());
    sim.Step(100);  // 2 s
    board().OnClickThunder();
    sim.Step(100);
    // Four seconds after the first tap the hint would be gone if the second tap, at two seconds,
    // had not started the three seconds again.
    EXPECT_TRUE(thunder.IsLockTextShown());
    // 160 steps, or 3.2 s, after the second tap.
    sim.Step(60);
    EXPECT_FALSE(thunder.IsLockTextShown());
    // Another booster's tap hides it at once.
    board().OnClickThunder();
    board().OnClickDoubleBall();
    EXPECT_FALSE(thunder.IsLockTextShown());
    EXPECT_TRUE(board().Boosters().DoubleBallButton()->IsLockTextShown());
}

// ---------------------------------------------------------------- what each booster does

TEST_F(BoosterFixture, TheHammerTakesEveryMustClearBrickOfTheLowestRowAfterAMoment) {
    coins = 100;
    // Row 2 is the lowest one with bricks: three of them in columns 0, 2 and 6. Row 4 holds two
    // more, which makes the five bricks that must be cleared.
    LevelData level = MakeLevel({{}, {}, {3, 0, 4, 0, 0, 0, 5}, {}, {7, 7}}, 3);
    // Tiles are stored row by row, nine to a row, so this is column 4 of row 2, among the bricks
    // the hammer will take.
    level.tiles[9 * 2 + 4] = TileData(static_cast<int>(TileType::ROWHIT), 1, 0, 0);
    sim.Load(level);
    ASSERT_EQ(board().leftRemoveBlockCount(), 5);
    board().OnClickHammer();
    EXPECT_EQ(coins, 0);
    EXPECT_EQ(coinUpdates, 1);
    EXPECT_EQ(board().State(), STATE::HAMMER);
    sim.Step(10);  // 0.2 s: still there
    EXPECT_EQ(board().leftRemoveBlockCount(), 5);
    sim.Step(10);
    // 0.4 s after the tap the three bricks of row 2 are gone, 5 - 3 = 2, and the upper row is
    // untouched.
    EXPECT_EQ(board().leftRemoveBlockCount(), 2);
    EXPECT_FALSE(board().Blocks()[9 * 2 + 4]->IsRemove());  // the row hitter is no must-clear brick
    EXPECT_FALSE(board().Blocks()[9 * 4]->IsRemove());
    // The board takes input again only some time after the bricks have gone, within 0.8 s of the
    // tap.
    sim.Step(20);
    EXPECT_EQ(board().State(), STATE::CAN_INPUT);
}

// The two bricks are all the level has, so taking their row leaves nothing to clear, and the level
// must be won without a ball being fired.
TEST_F(BoosterFixture, TheHammerOnTheLastRowWinsTheLevelAtItsCheck) {
    stock[T::Hammer] = 1;
    LoadLevel(41, {2, 2});
    board().OnClickHammer();
    sim.Step(30);
    EXPECT_TRUE(sim.Won());
}

// The four lives are picked for the rounding. 1 loses 1 and is removed, 10 loses 3 and 11 loses
// 3.3 rounded up to 4, so both end at 7. In float 100 * 0.3f comes out a little above 30, so
// rounding up takes 31 and leaves 69; a calculation in double or in whole numbers could give 70
// and change the game.
TEST_F(BoosterFixture, ThunderTakesThirtyPercentRoundedUpInSinglePrecision) {
    stock[T::Thunder] = 1;
    LoadLevel(41, {1, 10, 11, 100});
    board().OnClickThunder();
    EXPECT_EQ(board().State(), STATE::THUNDER);
    // 0.32 s is enough for the damage to land; the state is given back later, by 0.72 s.
    sim.Step(16);
    const auto& blocks = board().Blocks();
    const int row = 3 * 9;
    EXPECT_TRUE(blocks[row]->IsRemove());
    EXPECT_EQ(blocks[row + 1]->Life(), 7);
    EXPECT_EQ(blocks[row + 2]->Life(), 7);
    EXPECT_EQ(blocks[row + 3]->Life(), 69);
    EXPECT_EQ(stock[T::Thunder], 0);
    sim.Step(20);
    EXPECT_EQ(board().State(), STATE::CAN_INPUT);
}

// Paid with exactly the price of 200. The laser has to survive the shot itself and go out only
// when the turn ends, since it works on the balls of that volley.
TEST_F(BoosterFixture, TheLaserLastsUntilTheEndOfTheNextVolley) {
    coins = 200;
    LoadLevel(41);
    board().OnClickLaser();
    EXPECT_TRUE(board().Boosters().LaserButton()->UseLaser());
    EXPECT_EQ(coins, 0);
    // Already on: a second tap takes nothing.
    stock[T::LaserBall] = 3;
    board().OnClickLaser();
    // The stock was filled only after the first tap, so a second charge would show here as 2.
    EXPECT_EQ(stock[T::LaserBall], 3);
    ASSERT_TRUE(sim.Fire(80.f));
    EXPECT_TRUE(board().Boosters().LaserButton()->UseLaser());
    ASSERT_TRUE(sim.RunUntilTurnEnds().ended);
    EXPECT_FALSE(board().Boosters().LaserButton()->UseLaser());
}

// A scene may be built without some of the buttons: the others still start, act and end the turn.
TEST_F(BoosterFixture, ABoardWithoutTheLaserAndThunderButtonsStillPlaysItsBoosters) {
    BoardBoosters& boosters = board().Boosters();
    // The two null places belong to laser and thunder. The level is loaded after this, so its
    // start also has to get by without them.
    boosters.Bind(boosters.DoubleBallButton(), boosters.HammerButton(), nullptr, nullptr);
    stock[T::DoubleBall] = 1;
    coins = 1000;
    LoadLevel(41);
    board().OnClickThunder();
    board().OnClickLaser();
    // A tap on a missing button must change nothing; the 1000 coins would have paid for both, so a
    // charge would be seen.
    EXPECT_EQ(board().State(), STATE::CAN_INPUT);
    EXPECT_EQ(coins, 1000);
    board().OnClickDoubleBall();
    EXPECT_TRUE(board().Boosters().DoubleBallButton()->IsUse());
    ASSERT_TRUE(sim.Fire(80.f));
    // The end of the turn resets the boosters and so has to step over the missing buttons while
    // still switching double ball off.
    ASSERT_TRUE(sim.RunUntilTurnEnds().ended);
    EXPECT_FALSE(board().Boosters().DoubleBallButton()->IsUse());
    board().OnClickHammer();
    EXPECT_EQ(board().State(), STATE::HAMMER);
}

// Five balls of the level and five VIP bonus balls make 10. Double ball doubles both parts, giving
// 20 balls with a bonus of 10, and the end of the turn brings back 10 and 5.
TEST_F(BoosterFixture, DoubleBallDoublesTheVolleyAndTheVipBonusThenGivesThemBack) {
    vip = true;
    stock[T::DoubleBall] = 1;
    std::vector<std::pair<int, int>> labels;
    LoadLevel(41, {30, 30, 30, 30, 30, 30, 30, 30, 30}, 5);
    // Subscribed after the load, so the labels collected are those that follow the tap.
    board().OnUpdateBallCount.Subscribe([&](int count, int bonus) { labels.emplace_back(count, bonus); });
    ASSERT_EQ(board().BallList().size(), 10u);
    ASSERT_EQ(board().BonusBallCount(), 5);
    board().OnClickDoubleBall();
    EXPECT_EQ(board().BallList().size(), 20u);
    EXPECT_EQ(board().BonusBallCount(), 10);
    ASSERT_FALSE(labels.empty());
    // The label gets the plain balls and the bonus apart, 10 and 10, not the total of 20.
    EXPECT_EQ(labels.back(), std::make_pair(10, 10));
    ASSERT_TRUE(sim.Fire(70.f));
    // The launcher must send out the added balls too, not just count them in the list.
    EXPECT_EQ(LaunchedBalls(), 20);
    ASSERT_TRUE(sim.RunUntilTurnEnds().ended);
    EXPECT_EQ(board().BallList().size(), 10u);
    EXPECT_EQ(board().BonusBallCount(), 5);
    EXPECT_FALSE(board().Boosters().DoubleBallButton()->IsUse());
}

// Coins and stock are both empty throughout, so a booster that acts can only have been free, and
// one that is not free must open the shop.
TEST_F(BoosterFixture, AFreeBoosterStaysFreeOnItsUnlockLevelUntilThatLevelIsPassedAlsoOnARetry) {
    for (Booster b : {Booster::Hammer, Booster::Thunder, Booster::Laser, Booster::Double}) {
        SCOPED_TRACE(Name(b));
        passed.clear();
        const int unlock = Handler(b).UnlockLevel();
        maxReached = unlock;
        coins = 0;
        for (int attempt = 0; attempt < 2; ++attempt) {  // the first try, then a retry
            // Two rows are needed because the hammer is used twice: the first use takes the lower
            // row, and with a single row it would win the level at once.
            LevelData level = MakeLevel({{}, {}, {}, std::vector<int>(9, 40), std::vector<int>(9, 40)}, 3);
            level.index = unlock - 1;
            sim.Load(level);
            EXPECT_TRUE(Handler(b).IsFree());
            EXPECT_TRUE(Handler(b).IsTutorial());  // the lesson closed: the arrow shows
            Click(b);
            EXPECT_TRUE(Acted(b));
            EXPECT_FALSE(Handler(b).IsTutorial());
            EXPECT_EQ(shopOpened, 0);
            // 0.8 s let hammer and thunder finish and give the board back before the next tap.
            sim.Step(40);
            if (b == Booster::Laser || b == Booster::Double) {
                // Free for every use on that level: the glow comes back after the volley.
                ASSERT_TRUE(sim.Fire(80.f));
                ASSERT_TRUE(sim.RunUntilTurnEnds().ended);
                EXPECT_TRUE(Handler(b).IsGlowing());
            }
            // The second use on the same level has to be free as well, although the arrow has
            // already gone.
            Click(b);
            EXPECT_TRUE(Acted(b));
            EXPECT_EQ(shopOpened, 0);
        }
        // Winning the level ends the offer: the same level played again asks for coins, and with
        // none left the tap goes to the shop.
        passed.insert(unlock);
        LoadLevel(unlock);
        EXPECT_FALSE(Handler(b).IsFree());
        EXPECT_FALSE(Handler(b).IsTutorial());
        Click(b);
        EXPECT_FALSE(Acted(b));
        EXPECT_EQ(shopOpened, 1);
        // The next booster's first tap expects the count at zero.
        shopOpened = 0;
    }
}

// Level 10 is where thunder is offered with an arrow, but with only level 1 reached thunder is
// still locked. An arrow on a button that cannot be used would never be answered, so the lock has
// to win and the shot must go off.
TEST_F(BoosterFixture, ABoosterStillLockedOnItsUnlockLevelPutsUpNoArrowThatWouldHoldTheBoard) {
    maxReached = 1;
    LoadLevel(10);
    EXPECT_TRUE(board().Boosters().ThunderButton()->IsLock());
    EXPECT_FALSE(board().Boosters().ThunderButton()->IsTutorial());
    EXPECT_TRUE(sim.Fire(80.f));
}

// ---------------------------------------------------------------- extra balls by video

class AddBallVideoTest : public BoosterFixture {
protected:
    // Binds a factory that builds the desktop plugin in the temporary folder. The SDK receives the
    // ownership and the fixture keeps a plain pointer for steering it. The factory must be bound
    // before Create, which uses it to make the plugin.
    AddBallVideoTest() {
        VellGameSDK::BindPlatform([this] {
            auto made =
                std::make_unique<engine::DesktopVellPlugin>(dir.path(), engine::DesktopPluginScript{});
            plugin = made.get();
            return made;
        });
        EXPECT_NE(VellGameSDK::Create(), nullptr);
        sim.Step();
    }
    // The factory captures this, so it is taken away before the fixture goes.
    ~AddBallVideoTest() override { VellGameSDK::BindPlatform(nullptr); }
    // Changes two flags of the present script and hands it back, so its other settings stay. Call
    // it before the tap that asks for the video.
    void Video(bool ready, bool completes) {
        engine::DesktopPluginScript script = plugin->Script();
        script.rewardedReady = ready;
        script.rewardedCompletes = completes;
        plugin->SetScript(script);
    }
    // The stand-in answers on its own thread; then the balls take a second to arrive.
    void AnswerVideo() {
        sim.Step();
        // Blocks until the plugin has nothing left to do, so the steps that follow do not race
        // with its thread.
        plugin->WaitIdle();
        // 60 steps are 1.2 s, a little more than the balls need to arrive.
        sim.Step(60);
    }

    // The plugin works in this folder, and the report test reads its event records back from
    // there.
    testing_support::TempDir dir;
    // Not owned; null until the factory has run.
    engine::DesktopVellPlugin* plugin = nullptr;
};

// Each case taps for a video with a given outcome. With double ball on the 50 balls count twice: 4
// balls become 8, the video adds 100, and 108 are launched; without it 4 + 50 = 54. After the
// volley both are back at the level's 4.
TEST_F(AddBallVideoTest, AWatchedVideoAddsFiftyBallsForOneVolleyOncePerLevel) {
    struct Case {
        const char* name;
        bool ready;
        bool completes;
        // Whether double ball is switched on before the video is asked for.
        bool doubled;
        int added;
        const char* toast;
    };
    const Case cases[] = {{"watched", true, true, false, 50, ""},
                          {"watched with double ball on", true, true, true, 100, ""},
                          {"not watched", true, false, false, 0, "NoCompleteViewAds"},
                          {"no video", false, false, false, 0, "NoAds"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stock[T::DoubleBall] = 1;
        LoadLevel(41, std::vector<int>(9, 200), 4);
        Video(c.ready, c.completes);
        toasts.clear();
        if (c.doubled) {
            board().OnClickDoubleBall();
        }
        // Taken after the double ball tap, so it is 4 or 8 and the gain of the video is measured
        // alone.
        const std::size_t before = board().BallList().size();
        board().OnClickAddBall();
        if (c.ready) {
            board().OnClickAddBall();  // a second tap while the video plays
        }
        AnswerVideo();
        EXPECT_EQ(board().BallList().size(), before + static_cast<std::size_t>(c.added));
        EXPECT_EQ(toasts, c.toast[0] ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
        // Without a grant there is no volley to check; the toast and the unchanged ball count are
        // the whole result.
        if (c.added == 0) {
            continue;
        }
        EXPECT_TRUE(board().IsAdsAddBallUsed());
        // Asked again after the grant on the same level, the button must add nothing.
        board().OnClickAddBall();
        AnswerVideo();
        EXPECT_EQ(board().BallList().size(), before + static_cast<std::size_t>(c.added));
        ASSERT_TRUE(sim.Fire(80.f));
        EXPECT_EQ(LaunchedBalls(), static_cast<int>(before) + c.added);
        ASSERT_TRUE(sim.RunUntilTurnEnds().ended);
        EXPECT_EQ(board().BallList().size(), 4u);
        // The mark that the video was used belongs to the level, so loading one clears it.
        LoadLevel(41);
        EXPECT_FALSE(board().IsAdsAddBallUsed());
    }
}

// With no stock all four uses are paid for: 100 + 200 + 100 + 200 = 600 of the 1000 coins. A
// report is expected for each booster that acts, in the order of the taps, and none for the
// refused one.
TEST_F(AddBallVideoTest, EachBoosterUseIsReportedWithTheLevelNumber) {
    coins = 1000;
    LoadLevel(41, std::vector<int>(9, 200), 3);
    board().OnClickThunder();
    // Lets thunder finish first. The laser leaves the board's state alone, so the hammer can
    // follow it directly.
    sim.Step(30);
    board().OnClickLaser();
    board().OnClickHammer();
    LoadLevel(42, std::vector<int>(9, 200), 3);
    board().OnClickDoubleBall();
    board().OnClickLaser();  // refused: the double ball is on
    std::vector<std::string> events;
    for (const auto& r :
         engine::PluginRecords::Read(dir.path() / engine::PluginRecords::kFileName, "UMEvent")) {
        // The power gauge's video report at each level start is not a booster use.
        if (r.value("eventId", "") != "BoosterVideoLoaded") {
            events.push_back(r.value("eventId", "") + " " + r.value("label", ""));
        }
    }
    // The label is the level number the player sees, 41, not the index 40.
    EXPECT_EQ(events, (std::vector<std::string>{"UseThunderItem 41", "UseLaserItem 41", "UseHammerItem 41",
                                                "UseDoubleItem 42"}));
}

// A video is ready, so only the moving balls can be the reason for the refusal. This button says
// so with a toast, while a booster tapped during a volley is refused silently.
TEST_F(AddBallVideoTest, TheVideoButtonWaitsForTheVolleyToEnd) {
    LoadLevel(41);
    Video(true, true);
    ASSERT_TRUE(sim.Fire(80.f));
    sim.Step(3);
    board().OnClickAddBall();
    EXPECT_EQ(toasts, std::vector<std::string>{"BallMovingTips"});
    EXPECT_FALSE(board().IsAdsAddBallUsed());
}

// The second grant starts while the first is still on its way. Both have to arrive, 4 + 10 + 50 =
// 64, and the count of one-time balls must add up to 60 so that all of them leave again after the
// volley.
TEST_F(BoosterFixture, OneTimeBallsOfTwoGrantsAddUpAndAllLeaveAfterTheVolley) {
    LoadLevel(41, std::vector<int>(9, 200), 4);
    board().AdsAddOneTimeBalls(10, 1.f);
    board().AdsAddOneTimeBalls(50, 1.f);
    sim.Step(60);
    EXPECT_EQ(board().BallList().size(), 64u);
    EXPECT_EQ(board().AddOneTimeBallCount(), 60);
    ASSERT_TRUE(sim.Fire(80.f));
    ASSERT_TRUE(sim.RunUntilTurnEnds().ended);
    EXPECT_EQ(board().BallList().size(), 4u);
}

TEST_F(BoosterFixture, ReleasingTheBoardStopsOneTimeBallsOnTheirWay) {
    LoadLevel(41);
    board().AdsAddOneTimeBalls(50, 1.f);
    // After 0.2 s of the one-second delivery the grant is still under way when the next level
    // replaces this one.
    sim.Step(10);
    LoadLevel(42);
    sim.Step(60);
    // The wait runs past the time the balls would have arrived; only the new level's own three may
    // be there.
    EXPECT_EQ(board().BallList().size(), 3u);
    EXPECT_EQ(board().AddOneTimeBallCount(), 0);
}

// ---------------------------------------------------------------- the unlock rule and the older bar

TEST(BoosterUnlockRuleTest, EachBoosterOpensAtItsLevel) {
    int reached = 1;
    auto data = BoardPlayerData::Fresh();
    // Captures the variable by reference, so the loop changes the player's progress without
    // binding again.
    data.maxReachedLevel = [&reached] { return reached; };
    BoardPlayerData::Bind(data);
    // The lowest level at which each item type opens; 1 means it is never locked.
    const struct {
        T type;
        int opens;
    } rule[] = {{T::Thunder, 10},    {T::Tnt, 12},       {T::Puzzle, 12},   {T::Timer, 12}, {T::Hammer, 15},
                {T::DoubleBall, 20}, {T::LaserBall, 25}, {T::PowerBall, 1}, {T::Undo, 1},   {T::AddBalls, 1}};
    for (const auto& r : rule) {
        // Tries both sides of the border: for thunder 1, 9, 10 and 200, where the first two are
        // locked and the others open. The max keeps types that open at 1 from asking for level 0.
        for (int level : {1, std::max(1, r.opens - 1), r.opens, 200}) {
            reached = level;
            EXPECT_EQ(BoosterManagerUi::IsBoosterLocked(r.type), level < r.opens)
                << static_cast<int>(r.type) << " at " << level;
        }
    }
    EXPECT_EQ(BoosterManagerUi::UnlockedBoosterTypeAtLevel(10), T::Thunder);
    EXPECT_EQ(BoosterManagerUi::UnlockedBoosterTypeAtLevel(15), T::Hammer);
    EXPECT_EQ(BoosterManagerUi::UnlockedBoosterTypeAtLevel(20), T::DoubleBall);
    EXPECT_EQ(BoosterManagerUi::UnlockedBoosterTypeAtLevel(25), T::LaserBall);
    // A level at which nothing opens gives no type at all.
    EXPECT_EQ(BoosterManagerUi::UnlockedBoosterTypeAtLevel(11), std::nullopt);
    // The bound callback refers to a local variable, so it has to go before the test returns.
    BoardPlayerData::Bind(BoardPlayerData::Fresh());
}

// Fills an older bar by hand and checks its two refreshes one after the other on the same buttons.
TEST(OlderBoosterBarTest, BothRefreshesShowEachButtonsOwnBoosterAndAPlusWithoutStock) {
    BoardSimulator sim;
    std::map<T, int> stock{
        {T::Hammer, 3}, {T::DoubleBall, 0}, {T::LaserBall, 5}, {T::Thunder, 7}, {T::PowerBall, 0}};
    auto data = BoardPlayerData::Fresh();
    // Level 16 splits the bar: hammer and thunder, opening at 15 and 10, and the power ball are
    // open, while double ball at 20 and laser at 25 are locked.
    data.maxReachedLevel = [] { return 16; };
    data.itemCount = [&stock](T type) { return stock[type]; };
    BoardPlayerData::Bind(data);
    auto* bar = engine::GameObject::Create("BoosterBar")->AddComponent<BoosterManagerUi>();
    bar->LockSprite = engine::ShapePainter::CircleSprite(8, engine::Color::white());
    bar->UnLockSprite = engine::ShapePainter::CircleSprite(8, engine::Color::black());
    // Points at the bar's own fields, so one table serves first to fill them and then to check
    // them.
    struct Slot {
        engine::Ref<engine::Button>* button;
        engine::Ref<engine::Text>* text;
        T type;
        bool locked;
    };
    // The field names do not tell which booster a button stands for; this table fixes the pairing,
    // so a swapped pair shows up as a wrong count or lock.
    const Slot slots[] = {{&bar->VacuumBoosterButton, &bar->VacuumBoosterText, T::Hammer, false},
                          {&bar->RotorBoosterButton, &bar->RotorBoosterText, T::DoubleBall, true},
                          {&bar->BucketBoosterButton, &bar->BucketBoosterText, T::LaserBall, true},
                          {&bar->DrillBoosterButton, &bar->DrillBoosterText, T::Thunder, false},
                          {&bar->PaintbrushBoosterButton, &bar->PaintbrushBoosterText, T::PowerBall, false}};
    for (const Slot& s : slots) {
        engine::GameObject* button = engine::GameObject::CreateUI("Button", bar->transform());
        button->AddComponent<engine::Image>();
        *s.button = button->AddComponent<engine::Button>();
        // The count sits inside a badge, and the check below finds the badge as the parent of the
        // text, so this nesting has to stay.
        engine::GameObject* badge = engine::GameObject::CreateUI("Badge", button->transform());
        *s.text = engine::GameObject::CreateUI("Count", badge->transform())->AddComponent<engine::Text>();
    }
    for (bool arrange : {true, false}) {
        arrange ? bar->ArrangeBoosterBar(false) : bar->UpdateBoosterCounts();
        for (const Slot& s : slots) {
            SCOPED_TRACE(static_cast<int>(s.type));
            const int n = stock[s.type];
            EXPECT_EQ((*s.text)->text(), n > 0 ? std::to_string(n) : "+");
            const bool badgeShown = (*s.text)->transform()->parent()->gameObject()->activeSelf();
            // Arranging hides the badge of a locked booster, while the count refresh goes by stock
            // alone. The locked laser with 5 in stock therefore has its badge hidden in the first
            // round and shown in the second, with the text "5" in both.
            EXPECT_EQ(badgeShown, n > 0 && (!arrange || !s.locked));
            EXPECT_EQ((*s.button)->interactable(), !s.locked);
            EXPECT_EQ((*s.button)->gameObject()->GetComponent<engine::Image>()->sprite(),
                      s.locked ? bar->LockSprite : bar->UnLockSprite);
        }
    }
    BoardPlayerData::Bind(BoardPlayerData::Fresh());
}

}  // namespace
}  // namespace game
