/*
 * Tests NotificationCenter, a hub of typed events with a raiser method for each. A table pairs
 * every listed raiser with a way to subscribe to its event and the text its subscriber should
 * record, and one test crosses all pairs to show that no raiser sets off a neighbour. Other tests
 * cover the order of calls, changes made during a raise, and the split between raisers that catch
 * a subscriber's exception and those that pass it on. The last two check the one-time save and the
 * counters of EndLevelData. Results go through the locator's services, so the fixture also
 * inherits ServicesFixture.
 */
#include "game/services/events/NotificationCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "game/services/CrashReportHelper.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "tests/services/ServicesTestSupport.h"

namespace game {
class Level {};  // stands in for the level descriptor; the hub only passes it on
}  // namespace game

namespace {

using game::NotificationCenter;

class NotificationCenterTest : public ::testing::Test, protected services_test::ServicesFixture {
protected:
    NotificationCenter hub;  // a fresh hub per test; the guarded raisers report through the locator
};

// Each raiser, the event it raises and what its subscribers receive.
struct RaiseCase {
    const char* name;
    // The subscriber keeps a reference to the vector it is given, so the vector must still exist
    // when the event is raised.
    std::function<engine::SubscriptionId(NotificationCenter&, std::vector<std::string>&)> subscribe;
    std::function<void(NotificationCenter&)> raise;
    // The received arguments in order, each followed by a semicolon, as in "4;true;". Strings
    // appear in quotes because googletest prints them so.
    std::string expected;
};

// Args cannot be deduced, as they occur only in the returned lambda, so each use has to name the
// event's parameter types.
template <typename... Args>
auto Recorder(std::vector<std::string>& seen) {
    return [&seen](Args... args) {
        std::string text;
        ((text += testing::PrintToString(args) + ";"), ...);
        // Appends an entry even when there were no arguments and the text has nothing in it, so an
        // event that was raised still differs from one that was not.
        seen.push_back(text);
    };
}

// A macro because the event is a member name, which a function could not take as an argument. The
// types after it become the template arguments of Recorder, and an event without parameters simply
// gives none.
#define SUB(event, ...)                                         \
    [](NotificationCenter& h, std::vector<std::string>& seen) { \
        return h.event.Subscribe(Recorder<__VA_ARGS__>(seen));  \
    }

// A single object whose address the NewStarWon case compares.
const game::Level kLevel;

std::vector<RaiseCase> Cases() {
    // The raising lambdas copy this value, since it is gone once the function returns.
    game::EndLevelData won;
    won.LevelNo = 7;
    // TriggerGamePlayStateChanged fills two rows because its flag picks the event: true raises
    // OnGamePlayStarted and false raises OnGamePlayStoped.
    return {
        {"LifeUpdated", SUB(OnUserLifeUpdated, int, bool), [](auto& h) { h.TriggerLifeUpdated(4, true); },
         "4;true;"},
        {"NoLivesPopUpSeen", SUB(OnNoLivesPopUpSeen), [](auto& h) { h.TriggerNoLivesPopUpSeen(); }, ""},
        {"MapManagerAwake", SUB(OnMapManagerAwake), [](auto& h) { h.TriggerMapManagerAwake(); }, ""},
        {"BuyCoinsWillOpen", SUB(OnBuyCoinsWillOpen, const std::string&),
         [](auto& h) { h.TriggerBuyCoinsWillOpen("Shop"); }, "\"Shop\";"},
        {"EpisodeCompleted", SUB(OnEpisodeCompleted), [](auto& h) { h.TriggerEpisodeCompleted(); }, ""},
        {"OfferFlow", SUB(OnOfferFlowItemPurchaseAttempted, const std::string&),
         [](auto& h) { h.TriggerOfferFlowItemPurchaseAttempted("o1"); }, "\"o1\";"},
        {"PurchaseCompleted", SUB(OnPurchaseCompleted, const std::string&, const std::string&),
         [](auto& h) { h.TriggerPurchaseCompleted("coins_1", "Shop"); }, "\"coins_1\";\"Shop\";"},
        {"PurchaseFailed", SUB(OnPurchaseFailed, const std::string&),
         [](auto& h) { h.TriggerPurchaseFailed("p"); }, "\"p\";"},
        {"BoosterAmountChanged", SUB(OnBoosterAmountChanged), [](auto& h) { h.BoosterAmountChanged(); }, ""},
        {"FriendsDataChanged", SUB(OnFriendsDataChanged), [](auto& h) { h.FriendsDataChanged(); }, ""},
        {"SceneLoadingStarted", SUB(OnSceneLoadingStarted, const std::string&, const std::string&),
         [](auto& h) { h.SceneLoadingStarted("A", "B"); }, "\"A\";\"B\";"},
        {"GamePlayStarted", SUB(OnGamePlayStarted), [](auto& h) { h.TriggerGamePlayStateChanged(true); }, ""},
        {"GamePlayStoped", SUB(OnGamePlayStoped), [](auto& h) { h.TriggerGamePlayStateChanged(false); }, ""},
        {"ShowDialogPopup", SUB(OnShowDialogPopupAnimation),
         [](auto& h) { h.TriggerShowDialogPopupManager(); }, ""},
        {"SpendingSucceed", SUB(SpendingSucceed, const std::string&, const std::string&, int),
         [](auto& h) { h.TriggerSpendingSucceed("Hammer", "PreGame", 90); }, "\"Hammer\";\"PreGame\";90;"},
        {"CoinClaimSucceed", SUB(CoinClaimSucceed, int), [](auto& h) { h.TriggerCoinClaimSucceed(25); },
         "25;"},
        {"BuyButtonClicked", SUB(OnBuyButtonClicked), [](auto& h) { h.TriggerBuyButtonClicked(); }, ""},
        {"SornLoginFinished", SUB(OnSornLoginFinished, bool),
         [](auto& h) { h.TriggerSornLoginFinished(true); }, "true;"},
        {"LevelWon",
         [](NotificationCenter& h, std::vector<std::string>& seen) {
             // Records LevelNo alone, so the expected "7;" does not depend on how the whole struct
             // would be printed.
             return h.OnLevelWon.Subscribe(
                 [&seen](const game::EndLevelData& d) { seen.push_back(std::to_string(d.LevelNo) + ";"); });
         },
         [won](auto& h) { h.TriggerLevelWon(won); }, "7;"},
        {"LevelFailed",
         [](NotificationCenter& h, std::vector<std::string>& seen) {
             return h.OnLevelFailed.Subscribe(
                 [&seen](const game::EndLevelData& d) { seen.push_back(std::to_string(d.LevelNo) + ";"); });
         },
         [won](auto& h) { h.TriggerLevelFailed(won); }, "7;"},
        {"LevelStarted",
         [](NotificationCenter& h, std::vector<std::string>& seen) {
             // Written by hand to show the enum as its number: League, 12 and true become
             // "2;12;true;".
             return h.OnLevelStarted.Subscribe([&seen](game::LevelProgressType t, int level, bool last) {
                 seen.push_back(std::to_string(static_cast<int>(t)) + ";" + std::to_string(level) + ";" +
                                (last ? "true;" : "false;"));
             });
         },
         [](auto& h) { h.TriggerLevelStarted(game::LevelProgressType::League, 12, true); }, "2;12;true;"},
        {"CrownEventFinished", SUB(OnCrownEventFinished), [](auto& h) { h.TriggerCrownEventFinished(); }, ""},
        {"NewStarWon",
         [](NotificationCenter& h, std::vector<std::string>& seen) {
             // Compares addresses, so the row passes only if the hub hands on the caller's own
             // object and not a copy.
             return h.OnNewStarWon.Subscribe([&seen](const game::Level& level, int a, int b) {
                 seen.push_back((&level == &kLevel ? "level;" : "other;") + std::to_string(a) + ";" +
                                std::to_string(b) + ";");
             });
         },
         [](auto& h) { h.TriggerNewStarWon(kLevel, 1, 3); }, "level;1;3;"},
        {"InboxUpdated", SUB(OnInboxUpdated), [](auto& h) { h.TriggerInboxUpdated(); }, ""},
        {"StarChestClaimed", SUB(OnStarChestClaimed), [](auto& h) { h.TriggerStarChestClaimed(); }, ""},
        {"LevelUpChallengeUpdated", SUB(OnLevelUpChallengeUpdated),
         [](auto& h) { h.TriggerLevelUpChallengeUpdated(); }, ""},
    };
}

TEST_F(NotificationCenterTest, EveryRaiserDoesNothingWithoutSubscribersAndRaisesOnlyItsOwnEvent) {
    const auto cases = Cases();
    for (const auto& c : cases) {
        // Nothing has subscribed to the fixture's hub, so this covers raising an event with an
        // empty list.
        EXPECT_NO_THROW(c.raise(hub)) << c.name;
    }
    for (const auto& c : cases) {
        // A new hub for each raiser keeps the subscribers of earlier rounds out of the result.
        NotificationCenter fresh;
        // One record per event, with the same index as its row in cases.
        std::vector<std::vector<std::string>> seen(cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            cases[i].subscribe(fresh, seen[i]);
        }
        c.raise(fresh);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // Compares pointers and not text, which works because c is itself an element of cases.
            if (cases[i].name == c.name) {
                // The whole list is compared, so an event raised twice fails as well.
                EXPECT_EQ(seen[i], std::vector<std::string>{c.expected}) << c.name;
            } else {
                EXPECT_TRUE(seen[i].empty()) << c.name << " also raised " << cases[i].name;
            }
        }
    }
}

TEST_F(NotificationCenterTest, OrderTwiceSubscribedAndUnsubscribe) {
    std::vector<std::string> calls;
    hub.CoinClaimSucceed.Subscribe([&](int) { calls.push_back("a"); });
    // One callable is subscribed twice below. Each subscription gets its own id and its own call.
    auto b = [&](int) { calls.push_back("b"); };
    const auto b1 = hub.CoinClaimSucceed.Subscribe(b);
    hub.CoinClaimSucceed.Subscribe(b);
    hub.TriggerCoinClaimSucceed(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
    calls.clear();
    // Removal goes by id: b1 takes away the first b only, which leaves "a", "b".
    EXPECT_TRUE(hub.CoinClaimSucceed.Unsubscribe(b1));
    // A spent id and one that no subscription holds both give false and leave the list alone.
    EXPECT_FALSE(hub.CoinClaimSucceed.Unsubscribe(b1));
    EXPECT_FALSE(hub.CoinClaimSucceed.Unsubscribe(12345));
    hub.TriggerCoinClaimSucceed(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

// The engine's event rule: a subscription made during a raise runs from the next one; a removal
// takes effect at once.
TEST_F(NotificationCenterTest, ChangesMadeDuringARaiseFollowTheEventRule) {
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference; the real id is filled
    // in before anything is raised.
    engine::SubscriptionId second = 0;
    hub.OnInboxUpdated.Subscribe([&] {
        calls.push_back("first");
        // The second handler has not run yet when it is removed, and it stays silent. EventCenter
        // differs here, as its broadcast still calls a listener removed midway.
        hub.OnInboxUpdated.Unsubscribe(second);
        // Each run of the first handler adds one more of these. The second raise still records
        // "late" once, because the one added during that raise has to wait for the next.
        hub.OnInboxUpdated.Subscribe([&] { calls.push_back("late"); });
    });
    second = hub.OnInboxUpdated.Subscribe([&] { calls.push_back("second"); });
    hub.TriggerInboxUpdated();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    hub.TriggerInboxUpdated();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

// The six raisers that keep a subscriber's failure from their caller.
struct GuardedCase {
    const char* name;
    // Wraps a plain function in a subscriber of the right signature, so one throwing function can
    // serve every event in the table.
    std::function<engine::SubscriptionId(NotificationCenter&, std::function<void()>)> subscribe;
    std::function<void(NotificationCenter&)> raise;
    // The key under which the crash reporter must hold the exception's text.
    std::string reason;
    std::string logLine;  // empty: not logged
};

TEST_F(NotificationCenterTest, GuardedRaisersReportASubscribersFailureAndSkipTheRest) {
    // Two raisers capture this by reference; it lives until the end of the test, past the last
    // raise.
    const game::EndLevelData data;
    const std::vector<GuardedCase> cases = {
        {"TriggerMapManagerAwake", [](auto& h, auto f) { return h.OnMapManagerAwake.Subscribe(f); },
         [](auto& h) { h.TriggerMapManagerAwake(); }, "Map Manager Awake exception",
         "[ Dialog ] Map Manager Awake exception: subscriber failed"},
        {"TriggerBuyCoinsWillOpen",
         [](auto& h, auto f) { return h.OnBuyCoinsWillOpen.Subscribe([f](const std::string&) { f(); }); },
         [](auto& h) { h.TriggerBuyCoinsWillOpen("x"); }, "Buy Coins observer exception",
         "[ Dialog ] Buy Coins observer exception: subscriber failed"},
        {"TriggerSornLoginFinished",
         [](auto& h, auto f) { return h.OnSornLoginFinished.Subscribe([f](bool) { f(); }); },
         [](auto& h) { h.TriggerSornLoginFinished(false); }, "MobileInit Observer Exception",
         "[ Network Request ] MobileInit Observer Exception: subscriber failed"},
        {"TriggerLevelWon",
         [](auto& h, auto f) { return h.OnLevelWon.Subscribe([f](const game::EndLevelData&) { f(); }); },
         [&data](auto& h) { h.TriggerLevelWon(data); }, "", ""},
        {"TriggerLevelFailed",
         [](auto& h, auto f) { return h.OnLevelFailed.Subscribe([f](const game::EndLevelData&) { f(); }); },
         [&data](auto& h) { h.TriggerLevelFailed(data); }, "", ""},
        {"TriggerLevelStarted",
         [](auto& h, auto f) {
             return h.OnLevelStarted.Subscribe([f](game::LevelProgressType, int, bool) { f(); });
         },
         [](auto& h) { h.TriggerLevelStarted(game::LevelProgressType::Default, 1, false); }, "", ""},
    };
    for (const auto& c : cases) {
        NotificationCenter fresh;
        int after = 0;
        // Subscribed first so that it fails before the counting subscriber gets its turn.
        c.subscribe(fresh, [] { throw std::runtime_error("subscriber failed"); });
        c.subscribe(fresh, [&after] { ++after; });
        EXPECT_NO_THROW(c.raise(fresh)) << c.name;
        // The guard surrounds the whole raise and not each subscriber, so the first failure ends
        // it and the counter stays at 0.
        EXPECT_EQ(after, 0) << c.name;
        // The report's reason keys the failure's text in the reporter's table.
        const auto& keys =
            dynamic_cast<game::CrashReportHelper&>(game::HelperLocator::GetCrashReportHelper()).Keys();
        EXPECT_THAT(keys,
                    testing::Contains(std::pair<std::string, std::string>(c.reason, "subscriber failed")))
            << c.name;
    }
    // Read once after the loop, when every raiser has had its chance to log.
    const auto texts = LoggedTexts();
    for (const auto& c : cases) {
        // Only the rows that name a line are looked up in the log.
        if (!c.logLine.empty()) {
            EXPECT_THAT(texts, testing::Contains(c.logLine)) << c.name;
        }
    }
}

TEST_F(NotificationCenterTest, OtherRaisersLetASubscribersFailureReachTheCaller) {
    hub.OnPurchaseCompleted.Subscribe(
        [](const std::string&, const std::string&) { throw std::runtime_error("x"); });
    // A caller of such a raiser must be ready for whatever its subscribers throw.
    EXPECT_THROW(hub.TriggerPurchaseCompleted("p", "s"), std::runtime_error);
}

TEST_F(NotificationCenterTest, FirstTimeSaveRunsOncePerRunAndWritesThePreferences) {
    auto& session = game::HelperLocator::SessionDataHelper();
    session.IsFirstTimeSaveCalled = false;  // the locator's flags live for the whole test run
    int raised = 0;
    hub.OnFirstTimeSave.Subscribe([&] { ++raised; });
    // Leaves an unsaved change, so the dirty flag can tell whether the raiser wrote the
    // preferences.
    game::StoredPrefs::SetInt("probe", 1);
    hub.TriggerFirstTimeSave();
    EXPECT_TRUE(session.IsFirstTimeSaveCalled);
    EXPECT_EQ(raised, 1);
    // The change is no longer pending, so the call saved as well as raised the event.
    EXPECT_FALSE(game::StoredPrefs::Preferences()->IsDirty());

    game::StoredPrefs::SetInt("probe", 2);
    // The session flag is set by now, so this call neither raises the event nor saves: the count
    // stays at 1 and the new change stays pending.
    hub.TriggerFirstTimeSave();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(game::StoredPrefs::Preferences()->IsDirty());
}

TEST_F(NotificationCenterTest, EndLevelDataCountsAndResets) {
    game::EndLevelData data;
    data.LevelNo = 3;
    data.LevelName = "x";
    // A type that was never counted reads as 0 and needs no setup.
    EXPECT_EQ(data.GetGeneratedSpecialItemCount(game::GeneratedSpecialItemType::Tnt), 0);
    data.IncreaseGeneratedSpecialItemCount(game::GeneratedSpecialItemType::Tnt);
    data.IncreaseGeneratedSpecialItemCount(game::GeneratedSpecialItemType::Tnt);
    EXPECT_EQ(data.GetGeneratedSpecialItemCount(game::GeneratedSpecialItemType::Tnt), 2);
    // Puts back the level fields and also the item counters, so one object can serve for several
    // levels.
    data.Reset();
    EXPECT_EQ(data.LevelNo, 0);
    EXPECT_EQ(data.LevelName, "");
    EXPECT_EQ(data.GetGeneratedSpecialItemCount(game::GeneratedSpecialItemType::Tnt), 0);
}

}  // namespace
