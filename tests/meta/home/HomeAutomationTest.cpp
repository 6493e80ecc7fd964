/*
 * Drives the home page in a headless engine and checks what it does by itself on arrival: unlock
 * tutorials, the chain of dialogs, the end of a season and the daily reset. Tests first write
 * progress, unlock flags and timers into the save and then load the scene, because the page acts
 * on them when it loads or is shown again. After that they step frames, move the clock or revisit
 * the page, and read back scene objects as well as stored data. The clock and the recorded chain
 * live in the fixture, so they carry over a second scene load within a test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/level/ui/LevelManager.h"
#include "game/meta/common/SeasonRewards.h"
#include "game/meta/home/AutoPopup.h"
#include "game/meta/home/HowToActivity.h"
#include "game/meta/home/LevelButtonBase.h"
#include "game/meta/home/PassBtn.h"
#include "game/meta/rewards/WindowGetAllProp.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/GoldPassData.h"
#include "game/services/data/WinStreakData.h"
#include "game/services/events/EventCenter.h"
#include "game/services/giftevents/GiftEventHelper.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/persistence/GiftEventsData.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/time/CountDown.h"
#include "game/services/time/DailyRollover.h"
#include "game/services/time/NewDayRule.h"
#include "game/services/time/TimeHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "tests/meta/HomeFixture.h"
#include "tests/services/time/FakeClock.h"

namespace meta_tests {
namespace {

using game::InventoryItemType;

constexpr const char* kMapPage = "HomePage/SafeArea/Pages/Content/Page_map/";
// These are relative to kMapPage, which Button() puts in front; the tests that walk the list
// expect every one of the buttons to be showing.
const char* const kButtons[] = {"Left/SignBtn",          "Left/PassBtn",          "Left/TurnBtn",
                                "Left/TaskBtn",          "Right/BeginnerGiftBtn", "Right/VIPBtn",
                                "Right/WinningStreakBtn"};

class HomeAutomationTest : public HomeFixture {
protected:
    // The window starts upright, and a test that needs another shape resizes it later. A fatal
    // failure here keeps the test body from running without a renderer.
    void SetUp() override {
        HomeFixture::SetUp();
        std::string error;
        ASSERT_TRUE(renderer().CreateHeadless(720, 1280, &error)) << error;
    }

    game::IDataPersister& persister() { return game::HelperLocator::GetIDataPersister(); }
    // Tests change the record they get here and hand it back through Store(), and they fetch it
    // again after the page has had a chance to store changes.
    std::shared_ptr<game::SaveData> sd() { return persister().GetSaveData(); }
    void Store(const std::shared_ptr<game::SaveData>& data) { persister().SetSaveData(data, true); }

    // Loads the scene with stand-ins for the chain's three dialogs, which record their turn and report
    // their close twice (the second report must not advance the chain again).
    void LoadHome() {
        e().LoadScene(game::MainScene::kName);
        // One frame is enough for AutoPopup to exist but leaves the chain unstarted; the openers
        // have to be replaced before the longer run below, or the real dialogs would open.
        frames.Step();
        ASSERT_NE(game::AutoPopup::Instance(), nullptr);
        auto standIn = [this](const char* name) {
            return [this, name](game::AutoPopup::Action next) {
                chain.push_back(name);
                if (next) {
                    next();
                    next();
                }
            };
        };
        // The slots are in the order the chain runs them. They belong to this scene's AutoPopup,
        // so every load has to fill them again.
        game::AutoPopup::Instance()->openers = {standIn("sign"), standIn("vip"), standIn("pack")};
        frames.Run(1.5);
    }
    // Leaves the home page and comes back, as after a level.
    void Revisit() {
        engine::GameObject* page = engine::GameObject::Find("HomePage");
        page->SetActive(false);
        // The page spends a whole frame switched off, so that coming back counts as a new visit.
        frames.Step();
        page->SetActive(true);
        frames.Run(0.3);
    }
    game::HowToActivity* guide() {
        return engine::GameObject::Find("HomePage")->GetComponent<game::HowToActivity>();
    }
    engine::GameObject* Button(const std::string& path) { return engine::GameObject::Find(kMapPage + path); }
    // The button name of the tutorial on screen, empty when none.
    std::string Tutorial() {
        // CurObj is read only while a tutorial is up, so callers can compare with an empty string
        // and need no check of their own.
        game::HowToActivity* g = guide();
        return g->TutorialShown() ? g->CurObj->gameObject()->name() : std::string();
    }
    // Looks through the direct children of the full-screen layer and gives the first collect-all
    // popup, or null when there is none. A popup that has just been closed needs a frame or more
    // to leave, so tests step before they ask again.
    game::WindowGetAllProp* CollectAll() {
        engine::Transform* layer = game::DialogManager::Instance->FullScreen.get();
        for (int i = 0; i < layer->childCount(); ++i) {
            if (auto* p = layer->GetChild(i)->gameObject()->GetComponent<game::WindowGetAllProp>()) {
                return p;
            }
        }
        return nullptr;
    }
    void RunningPackEvent() {
        game::GiftEventsData events;
        // The gift events' window is read on the game's clock.
        const engine::DateTime now = game::TimeHelper::LocalTimeNow();
        // The event began a minute ago and ends 86399 s from now, one second short of a day, so it
        // is running from the first frame and stays so for the whole test.
        events.AddEvent(game::GiftEvent(1, "pack", game::GiftEventType::PackageGiftEvent, "",
                                        game::GiftEventHelper::FromLocal(now.AddSeconds(-60)),
                                        game::GiftEventHelper::FromLocal(now.AddSeconds(86399)), false, 0,
                                        0));
        game::GiftEventHelper::StoreEvents(events);
        game::StoredPrefs::SetInt("Page1", 0);
    }

    // Level 80 with every feature's timer running and the pack on sale, so that all seven buttons show;
    // without the last two introductions their tutorials (tasks, then the streak) are still to come.
    void EveryFeatureReached(bool tasksAndStreakIntroduced) {
        SetProgress(80);
        auto data = sd();
        data->UnlockDailyCheckInLevel = data->UnlockVipLevel = data->UnlockFortuneWheelLevel = true;
        data->UnlockGoldPassLevel = true;
        data->UnlockDailyMissionLevel = data->UnlockWinStreakLevel = tasksAndStreakIntroduced;
        Store(data);
        // Five thousand seconds is far longer than the few seconds of frames these tests run, so
        // none of the timers set from it ends halfway.
        const auto later = game::TimeHelper::GetServerTimeUTC().AddSeconds(5000);
        persister().SetVIP(later, true);
        persister().SetPass(later, true);
        // In the other case no streak season is stored, because that season begins with its
        // tutorial.
        if (tasksAndStreakIntroduced) {
            persister().SetWinStreak(later, true);
        }
        persister().SetTurnAdsTurn(later, true);
        persister().SetSign(game::TimeHelper::LocalTimeNow(), true);
        RunningPackEvent();
    }

    // A member is built before SetUp() runs, so the first scene load already takes place at this
    // time. The dates in the tests count from here: 31 days later is 14 June.
    testing_support::FakeClock clock{engine::DateTime(2026, 5, 14, 10, 0, 0, 0, engine::DateTimeKind::Utc)};
    std::vector<std::string> chain;
};

TEST_F(HomeAutomationTest, EachUnlockTutorialShowsOnceOnTheVisitAfterItsLevelIsFirstCleared) {
    struct Case {
        int cleared;
        const char* button;
    };
    SetProgress(19);
    LoadHome();
    EXPECT_EQ(Tutorial(), "");
    // Progress is the level to play next, so clearing level 19 stores 20, and the first load at 19
    // has to stay silent. The rows rise by level and each tutorial is closed before the next row,
    // which leaves one introduction due at a time.
    for (const Case c : {Case{19, "SignBtn"}, Case{27, "TurnBtn"}, Case{31, "VIPBtn"}, Case{36, "PassBtn"},
                         Case{39, "TaskBtn"}, Case{49, "WinningStreakBtn"}}) {
        SetProgress(c.cleared + 1);
        Revisit();
        EXPECT_EQ(Tutorial(), c.button) << "after level " << c.cleared;
        if (c.cleared == 49) {
            KeepShot("home_feature_buttons_tutorial");
        }
        // Kept from before Close(), since the checks after it are about the button that was lifted
        // and the guide may no longer point to it.
        engine::GameObject* lifted = guide()->CurObj->gameObject();
        EXPECT_TRUE(lifted->GetComponent<game::LevelButtonBase>()->Light->activeSelf());
        guide()->Close();
        // Once the tutorial closes, the button has to hang under its own column again; of the six
        // rows, two belong on the right.
        EXPECT_EQ(lifted->transform()->parent()->gameObject()->name(),
                  c.button == std::string("VIPBtn") || c.button == std::string("WinningStreakBtn") ? "Right"
                                                                                                   : "Left");
        EXPECT_TRUE(lifted->activeSelf());
        Revisit();
        EXPECT_EQ(Tutorial(), "") << "a second time after level " << c.cleared;
    }
    // The two seasons began with their tutorials, two weeks long.
    EXPECT_NEAR(game::CountDown::Instance()->TimeRemaining(persister().GetPass()), 1209599, 2);
    // Two weeks are 14 * 86400 = 1209600 s; the expected value is one second less, with two
    // seconds of slack either way.
    EXPECT_NEAR(game::CountDown::Instance()->TimeRemaining(persister().GetWinStreak()), 1209599, 2);
    // The pass counts from the level index at which it was introduced: clearing level 36 stores
    // progress 37, which is index 36.
    EXPECT_EQ(sd()->StartPassLevel, 36);
    frames.Run(1.0);
    KeepShot("home_feature_buttons");
}

TEST_F(HomeAutomationTest, TheTaskCountersResetOnANewDateAlsoAMonthLaterToTheDay) {
    SetProgress(45);
    LoadHome();
    auto data = sd();
    // Takes the current record, since a visit may have stored a new one, and sets values that all
    // differ from the 0, 0 and -1 of a fresh day, so that a missed reset shows.
    const auto fill = [&] {
        data = sd();
        data->TaskBrick = 7;
        data->TaskLevel = -1;
        data->RandomProp = 3;
        Store(data);
    };
    fill();
    Revisit();
    // Without this check a page that reset the counters on every visit would pass the loop below.
    EXPECT_EQ(sd()->TaskBrick, 7) << "same day";
    for (double days : {1.0, 30.0}) {  // 2026-05-15, then 2026-06-14: the same day of the month
        clock.Advance(days * 86400.0);
        Revisit();
        EXPECT_EQ(sd()->TaskBrick, 0) << days;
        EXPECT_EQ(sd()->TaskLevel, 0);
        EXPECT_EQ(sd()->RandomProp, -1);
        EXPECT_EQ(sd()->UpdateDay, game::NewDayRule::TodayDayOfMonth());
        // The counters are at their fresh values now, so they are filled again to give the next
        // date something to reset.
        fill();
    }
}

TEST_F(HomeAutomationTest, MidnightWithTheHomePageOpenStartsTheNewDayAtOnce) {
    SetProgress(45);
    auto data = sd();
    data->UnlockDailyCheckInLevel = data->UnlockFortuneWheelLevel = data->UnlockVipLevel = true;
    data->UnlockDailyMissionLevel = true;
    Store(data);
    LoadHome();
    // Stopping ten seconds short leaves room for the frames that set up yesterday; the later jump
    // of 20 s then lands about ten seconds into the new day.
    clock.Advance(game::CountDown::Instance()->GetTomorrwTime() - 10.0);  // 23:59:50 on the device
    frames.Run(1.5);
    // Yesterday's day: bricks counted, the level task claimed, every spin used.
    data = sd();
    data->TaskBrick = 7;
    data->TaskLevel = -1;
    data->RandomProp = 3;
    // Spins are kept in two places, this field and the persister's turn count. Both are emptied,
    // so that the wheel's red dot has to be off before midnight.
    data->TodayTurnCount = 0;
    Store(data);
    persister().SetTurnCount(0, true);
    // The page stays open, so the broadcast is what makes its buttons read the emptied counters;
    // the dot coming back later is then a real change.
    game::EventCenter::BroadCast(game::EventType::UpdateCountDown);
    frames.Step();
    auto* wheel = Button("Left/TurnBtn")->GetComponent<game::LevelButtonBase>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(wheel->RedDot->activeSelf());

    clock.Advance(20.0);  // past midnight, the home page still open
    // A brick broken at 00:00:10 counts for the new day, not on top of yesterday's.
    game::LevelManager::Instance()->UpdateBlockCount();
    // One and not eight: yesterday's 7 has to be dropped before this brick is added, and no frame
    // has run since the clock moved, so the reset can't wait for the page's own tick.
    EXPECT_EQ(sd()->TaskBrick, 1);
    EXPECT_EQ(sd()->TaskLevel, 0);  // today's level task can be done and claimed again
    EXPECT_EQ(sd()->RandomProp, -1);
    // The page is neither hidden nor loaded again here, so the spins and the red dot have to come
    // back without a new visit.
    frames.Run(1.5);
    EXPECT_EQ(persister().GetTurnCount(), game::DailyRollover::kSpinsPerDay);
    EXPECT_EQ(sd()->TodayTurnCount, game::GameConstants::TurnVipCount);
    EXPECT_TRUE(wheel->RedDot->activeSelf()) << "the wheel's button shows the new day's spins";

    // Coming back to the home page later that day keeps the day's progress.
    Revisit();
    // The brick has already begun the new day, so this visit must not reset the counters a second
    // time.
    EXPECT_EQ(sd()->TaskBrick, 1);
}

TEST_F(HomeAutomationTest, TheChainRunsSignInVipPackAndTheSeasonEndsOncePerScene) {
    SetProgress(60);
    auto data = sd();
    data->UnlockDailyCheckInLevel = data->UnlockVipLevel = data->UnlockFortuneWheelLevel = true;
    data->UnlockGoldPassLevel = data->UnlockDailyMissionLevel = data->UnlockWinStreakLevel = true;
    data->StartPassLevel = 50;
    // With no flag set on either track the ended pass has something to pay, and so its popup has
    // to appear.
    data->FreeIsget.assign(31, false);
    data->GoldIsget.assign(31, false);
    Store(data);
    persister().SetVIP(game::TimeHelper::GetServerTimeUTC().AddSeconds(86400), true);
    // Both seasons ended a minute ago.
    persister().SetPass(game::TimeHelper::GetServerTimeUTC().AddSeconds(-60), true);
    persister().SetWinStreak(game::TimeHelper::GetServerTimeUTC().AddSeconds(-60), true);
    // A streak of 2 reaches the first chest, which gives the end of the streak season a popup of
    // its own.
    game::StoredPrefs::SetInt("SucceedIndex", 2);
    RunningPackEvent();

    LoadHome();
    EXPECT_EQ(chain, (std::vector<std::string>{"sign", "vip", "pack"}));
    engine::Ref<game::WindowGetAllProp> pass = CollectAll();
    ASSERT_TRUE(pass);
    // Both seasons use the same popup class and are told apart by the title picture: sprite[0] for
    // the pass, sprite[1] for the streak. The pass comes first, and the streak's popup is expected
    // one frame after it closes.
    EXPECT_EQ(pass->Title->sprite(), pass->sprite[0]);
    pass->Close();
    frames.Step();
    engine::Ref<game::WindowGetAllProp> streak = CollectAll();
    ASSERT_TRUE(streak);
    EXPECT_EQ(streak->Title->sprite(), streak->sprite[1]);
    streak->Close();
    frames.Run(1.5);
    EXPECT_EQ(CollectAll(), nullptr);

    // Later in the same scene the chain has nothing left to open.
    game::AutoPopup::Instance()->StartShopDialog();
    frames.Run(0.5);
    EXPECT_EQ(chain.size(), 3u);
    EXPECT_EQ(CollectAll(), nullptr);

    // A new scene runs it again; the seasons began anew, so no sweep.
    chain.clear();
    LoadHome();
    EXPECT_EQ(chain, (std::vector<std::string>{"sign", "vip", "pack"}));
    EXPECT_EQ(CollectAll(), nullptr);
}

TEST_F(HomeAutomationTest, ASeasonEndGrantsItsUnclaimedRewardsBeforeThePopupAndStartsANewSeason) {
    SetProgress(61);  // level index 60
    auto data = sd();
    data->UnlockDailyCheckInLevel = true;
    data->UnlockGoldPassLevel = true;
    data->StartPassLevel = 50;  // pass level 2
    data->FreeIsget = {true, false, false, false};
    data->GoldIsget.assign(4, false);
    Store(data);
    // With the gold pass owned, the gold track is swept too. At pass level 2 that leaves levels 1
    // and 2 of the free track, whose level 0 is claimed, and levels 0 to 2 of the gold one.
    persister().SetPassVIP(true, true);
    persister().SetPass(game::TimeHelper::GetServerTimeUTC().AddSeconds(-5), true);
    const auto table = persister().GetGoldPassData();
    ASSERT_TRUE(table);
    // Amounts are added up by type, as two levels may give the same item: 100 and 50 of one type
    // make a single entry of 150. The popup merges them in the same way, so its number of entries
    // is compared with the size of this map.
    std::map<InventoryItemType, int> expected;
    for (int i : {1, 2}) {
        expected[static_cast<InventoryItemType>(table->free[i].rewards[0].id)] +=
            table->free[i].rewards[0].amount;
    }
    for (int i : {0, 1, 2}) {
        expected[static_cast<InventoryItemType>(table->gold_pass[i].rewards[0].id)] +=
            table->gold_pass[i].rewards[0].amount;
    }
    // The counts have to be read before LoadHome(), because loading the page is what pays the
    // rewards.
    game::InventoryHelper& inventory = game::HelperLocator::InventoryHelper();
    std::map<InventoryItemType, int> before;
    for (const auto& [type, amount] : expected) {
        before[type] = inventory.GetInventoryItemCount(type);
    }

    LoadHome();
    engine::Ref<game::WindowGetAllProp> popup = CollectAll();
    ASSERT_TRUE(popup);
    // Paid and saved while the popup is still up.
    for (const auto& [type, amount] : expected) {
        // The two life types are left out, so the exact sum is asked only of the other items.
        if (type != InventoryItemType::Life && type != InventoryItemType::UnlimitedLives) {
            EXPECT_EQ(inventory.GetInventoryItemCount(type), before[type] + amount) << static_cast<int>(type);
        }
    }
    // How the entries are split between the two groups is left open; only their total is checked.
    EXPECT_EQ(popup->TopGroup->childCount() + popup->DownGroup->childCount(),
              static_cast<int>(expected.size()));
    const auto now = sd();
    // The new season starts from the current index, 60, so the pass is back at its first level,
    // with no flag set and the gold pass gone.
    EXPECT_EQ(now->StartPassLevel, 60);
    EXPECT_EQ(std::count(now->FreeIsget.begin(), now->FreeIsget.end(), true), 0);
    EXPECT_FALSE(persister().GetPassVIP());
    EXPECT_NEAR(game::CountDown::Instance()->TimeRemaining(persister().GetPass()), 1209599, 3);
    KeepShot("season_end_collect_all");
    popup->Close();
    frames.Run(1.5);
    // The fallback is 0 as well, so a key that was cleared and a key that is missing both pass.
    EXPECT_EQ(game::StoredPrefs::GetInt("PassOver", 0), 0);
}

TEST_F(HomeAutomationTest, ASeasonEndWithNothingUnclaimedStartsTheNewSeasonWithoutAPopup) {
    SetProgress(61);
    auto data = sd();
    data->UnlockWinStreakLevel = true;
    // A streak of 4 has reached chests, but with every flag set none of them is left to pay, which
    // is the case that must not open a popup.
    data->WinStreakBox.assign(8, true);
    Store(data);
    game::StoredPrefs::SetInt("SucceedIndex", 4);
    persister().SetWinStreak(game::TimeHelper::GetServerTimeUTC().AddSeconds(-5), true);
    LoadHome();
    EXPECT_EQ(CollectAll(), nullptr);
    EXPECT_NEAR(game::CountDown::Instance()->TimeRemaining(persister().GetWinStreak()), 1209599, 3);
    // The fallback of -1 differs from the expected value, so a 0 proves that the key was written
    // and isn't just missing.
    EXPECT_EQ(game::StoredPrefs::GetInt("SucceedIndex", -1), 0);
    const auto boxes = sd()->WinStreakBox;
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), true), 0);
}

TEST_F(HomeAutomationTest, AThousandRefreshesLeaveOneOnceASecondRoutinePerButton) {
    EveryFeatureReached(true);
    LoadHome();
    frames.Run(1.0);
    // The baseline is taken after a second of frames, when the page's own routines are running and
    // those that only serve its opening have had time to end.
    const std::size_t routines = e().routines().Count();
    // No frame runs between the broadcasts, which is the hardest case for a button that restarts
    // its timer: one routine left over per refresh would add a thousand to the count.
    for (int i = 0; i < 1000; ++i) {
        game::EventCenter::BroadCast(game::EventType::UpdateCountDown);
    }
    frames.Run(2.0);
    EXPECT_EQ(e().routines().Count(), routines);
    for (const char* path : kButtons) {
        engine::GameObject* button = Button(path);
        ASSERT_NE(button, nullptr) << path;
        EXPECT_TRUE(button->activeInHierarchy()) << path;
        // The task button has no timer; every other one keeps exactly its one.
        EXPECT_EQ(button->GetComponent<game::LevelButtonBase>()->Ticking(),
                  std::string(path) != "Left/TaskBtn")
            << path;
    }
}

TEST_F(HomeAutomationTest, InASquareWindowTheColumnsStayBetweenTheBarsAndTheTutorialLiftsTheButtonInPlace) {
    EveryFeatureReached(false);
    LoadHome();
    // The first tutorial starts upright and the window turns square under it; the second starts square.
    ASSERT_EQ(Tutorial(), "TaskBtn");
    // The resize comes while the button is lifted, so it has to follow the new layout together
    // with the column it came from.
    renderer().Resize(900, 900);
    frames.Run(0.1);

    auto* canvas = engine::GameObject::Find("HomePage")->GetComponent<engine::Canvas>();
    // A lifted button and its neighbour can hang under different parents, so positions are
    // compared as screen rectangles of one canvas and not as local ones.
    const auto screenRect = [canvas](engine::Transform* t) {
        return canvas->ScreenRect(engine::Component::KindCast<engine::RectTransform>(t));
    };
    // Screen y runs up: the room is from the tab bar's top edge to the top bar's lower edge.
    const engine::Rect tabs =
        screenRect(engine::GameObject::Find("HomePage/SafeArea/PageButton")->transform());
    const engine::Rect top = screenRect(engine::GameObject::Find("HomePage/SafeArea/HomeTop")->transform());
    const float low = tabs.y + tabs.height;
    const float high = top.y;
    // If the bars left no room between them, the checks against these two bounds could not be met
    // by any button.
    ASSERT_LT(low, high);
    const auto expectBetweenBars = [&](engine::Transform* button) {
        for (const char* part : {"Badge", "Name", "TimeObj"}) {
            engine::Transform* t = button->Find(part);
            ASSERT_NE(t, nullptr) << part;
            // A part that is hidden, such as the time of a button without a timer, takes no room
            // and is passed over, but a part that doesn't exist fails. That failure leaves only
            // the lambda, so the test goes on with the next button.
            if (!t->gameObject()->activeInHierarchy()) {
                continue;
            }
            const engine::Rect r = screenRect(t);
            EXPECT_GE(r.y, low - 0.5f) << button->gameObject()->name() << "/" << part;
            EXPECT_LE(r.y + r.height, high + 0.5f) << button->gameObject()->name() << "/" << part;
            EXPECT_GE(r.x, -0.5f) << button->gameObject()->name() << "/" << part;
            // The limit is the window's width of 900 plus the same half pixel of slack the other
            // edges get for rounding.
            EXPECT_LE(r.x + r.width, 900.5f) << button->gameObject()->name() << "/" << part;
        }
    };

    // The task button is the left column's last, the streak button the right's; each is lifted at the
    // size of the buttons left in its column.
    struct Lesson {
        const char* button;
        const char* neighbour;
    };
    for (const Lesson lesson :
         {Lesson{"TaskBtn", "Left/SignBtn"}, Lesson{"WinningStreakBtn", "Right/VIPBtn"}}) {
        ASSERT_EQ(Tutorial(), lesson.button);
        engine::Transform* lifted = guide()->CurObj.get();
        const engine::Rect badge = screenRect(lifted->Find("Badge"));
        const engine::Rect beside = screenRect(Button(lesson.neighbour)->transform()->Find("Badge"));
        // This keeps the size comparison below from passing on two badges that have both collapsed
        // to nothing.
        EXPECT_GT(beside.width, 40.f) << lesson.neighbour;
        EXPECT_NEAR(badge.width, beside.width, 0.5f) << lesson.button;
        EXPECT_NEAR(badge.x, beside.x, 0.5f) << lesson.button;
        expectBetweenBars(lifted);
        guide()->Close();
        frames.Step();
        // Measured again once the button is back in its column: the same place and size as before
        // mean that the lift didn't move or scale it.
        const engine::Rect back = screenRect(lifted->Find("Badge"));
        EXPECT_NEAR(badge.x, back.x, 0.5f) << lesson.button;
        EXPECT_NEAR(badge.y, back.y, 0.5f) << lesson.button;
        EXPECT_NEAR(badge.width, back.width, 0.5f) << lesson.button;
        EXPECT_NEAR(badge.height, back.height, 0.5f) << lesson.button;
        // The next visit brings up the next tutorial due, the streak's after the tasks'; after the
        // streak's none is left, and the columns are checked at rest.
        Revisit();
    }
    frames.Run(1.0);
    for (const char* path : kButtons) {
        engine::GameObject* button = Button(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->activeInHierarchy()) << path;
        expectBetweenBars(button->transform());
    }
    KeepShot("home_feature_buttons_square");
}

}  // namespace
}  // namespace meta_tests
