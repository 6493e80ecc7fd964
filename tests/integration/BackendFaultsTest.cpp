#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/net/CommandBuilder.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/account/EssentialDataHelper.h"
#include "game/services/account/IBadWordFilter.h"
#include "game/services/commands/GetGlobalLeaderboardCommand.h"
#include "game/services/commands/GetServerTimeCommand.h"
#include "game/services/commands/GetVersionsCommand.h"
#include "game/services/commands/SyncInventoryCommand.h"
#include "game/services/commands/SyncProgessCommand.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/leaderboard/LeaderboardHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/shell/version/VersionHelper.h"
#include "tests/integration/BackendFixture.h"

namespace integration {
namespace {

using devbackend::Fault;
using game::BackendCaller;
using game::BackendCallResult;
using game::CommandReplies;
using game::HelperLocator;

// Collects the outcomes of calls in order. The callback holds a pointer to this object, so it must
// outlive any call still under way.
struct Calls {
    std::vector<BackendCallResult> results;
    BackendCaller::Callback Record(bool consume = true) {
        return [this, consume](BackendCallResult r, std::shared_ptr<CommandReplies> replies) {
            results.push_back(r);
            // A successful call changes local state here only once its replies are consumed. A
            // failed call is recorded and nothing more, which lets a test compare the result with
            // what was applied.
            if (consume && r == BackendCallResult::SUCCESS && replies) {
                replies->ConsumeReplies();
            }
        };
    }
};

// Both commands leave a visible trace, one in VersionHelper and one in LeaderboardHelper, so a
// test can tell whether the replies were applied and not merely received.
std::shared_ptr<game::CommandList> VersionsAndBoard() {
    auto list = game::CommandBuilder::CreateCollection();
    list->Emplace<game::GetVersionsCommand>();
    list->Emplace<game::GetGlobalLeaderboardCommand>();
    return list;
}

TEST_F(BackendFixture, ANicknameRoundTripsAndBadNamesAreRefusedByBothSides) {
    Register();
    auto& account = HelperLocator::UserAccountHelper();
    const int id = account.GetUserId();
    HelperLocator::GetIBadWordFilter().Init();

    std::vector<bool> answers;
    const auto record = [&answers](bool ok) { answers.push_back(ok); };
    // ChangeName answers through the callback. The new name must then show both in the local
    // account and in the backend's record, with exactly one change counted there.
    account.ChangeName("Sparrow", record);
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 1; }));
    EXPECT_TRUE(answers[0]);
    EXPECT_EQ(account.GetName(), "Sparrow");
    EXPECT_EQ(backend_.NickOf(id), "Sparrow");
    EXPECT_EQ(backend_.NickChanges(id), 1);

    for (const char* bad : {"ab", "idiot99", "Mod"}) {
        EXPECT_FALSE(account.IsNameValid(bad)) << bad;
        // SetName is called although IsNameValid has just refused the name, so that the refusal
        // must also come back through the callback.
        account.SetName(bad, record);
    }
    // One accepted name plus three refused ones make four answers, with the accepted one first.
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 4; }));
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(backend_.NickOf(id), "Sparrow");
    EXPECT_EQ(account.GetName(), "Sparrow");
    EXPECT_TRUE(account.IsNameValid("Dumbbell fan"));  // the whitelist wins its section
}

TEST_F(BackendFixture, ATimeOutReachesTheCallbackOnceAsTimeout) {
    Register();
    // Lowered from the fixture's 5 only after Register, so the registration keeps the longer limit
    // and just the delayed call runs past it.
    game::BuildSettings::Set(BackendCaller::kTimeoutSetting, "0.3");
    backend_.InjectFault(Fault::Delay, 1, 1500);
    Calls calls;
    BackendCaller::DoCallAsync(VersionsAndBoard(), calls.Record(), false, false, false, game::LifeTime::App);
    ASSERT_TRUE(StepUntil([&] { return !calls.results.empty(); }));
    // A few more frames: nothing else arrives.
    StepUntil([] { return false; }, 20);
    // Comparing the whole list, not only its last entry, makes a second callback fail the test.
    EXPECT_EQ(calls.results, std::vector<BackendCallResult>{BackendCallResult::TIMEOUT});
}

TEST_F(BackendFixture, AServerThatIsDownEndsAsErrorAndALoginAsARetry) {
    Register();
    // TearDown stops the backend again, so Stop has to bear a repeated call.
    backend_.Stop();
    Calls calls;
    BackendCaller::DoCallAsync(VersionsAndBoard(), calls.Record(), false, false, false, game::LifeTime::App);
    ASSERT_TRUE(StepUntil([&] { return !calls.results.empty(); }));
    StepUntil([] { return false; }, 20);
    EXPECT_EQ(calls.results, std::vector<BackendCallResult>{BackendCallResult::ERROR});

    auto& account = HelperLocator::UserAccountHelper();
    account.SornLogout();
    // Not logged in: a batch is not sent at all, and a login starts.
    BackendCaller::DoCallAsync(VersionsAndBoard(), calls.Record(), false, false, false, game::LifeTime::App);
    // Checked without stepping a frame: the refusal reaches the callback before DoCallAsync
    // returns.
    EXPECT_EQ(calls.results.back(), BackendCallResult::NO_INTERNET);
    // Event 1 came from Register. Event 2 is the login started by the refused batch; it fails
    // because the backend is down, and the retry loop stays active.
    ASSERT_TRUE(StepUntil([this] { return loginEvents_ == 2; }));
    EXPECT_FALSE(lastLogin_);
    EXPECT_TRUE(account.loginLoopActive());
}

// An invalid token met by a batch leads to a new login with the same account, so the user count
// stays at 1. The same fault met by a login leads to a new registration, as the next test shows.
TEST_F(BackendFixture, AnInvalidTokenReplyLogsInAgain) {
    Register();
    backend_.InjectFault(Fault::InvalidToken, 1);
    Calls calls;
    BackendCaller::DoCallAsync(VersionsAndBoard(), calls.Record(), false, false, false, game::LifeTime::App);
    ASSERT_TRUE(StepUntil([&] { return loginEvents_ == 2; }));
    // The batch still reports SUCCESS because a readable reply came back, yet it brings no
    // leaderboard rows. The token problem shows only in the second login event.
    EXPECT_EQ(calls.results, std::vector<BackendCallResult>{BackendCallResult::SUCCESS});
    EXPECT_TRUE(lastLogin_);
    EXPECT_TRUE(HelperLocator::UserAccountHelper().IsSornLoggedIn());
    EXPECT_EQ(backend_.UserCount(), 1);
    EXPECT_TRUE(HelperLocator::LeaderboardHelper().Global().empty());
}

TEST_F(BackendFixture, ARejectedLoginRegistersAgainAndTheLocalRecordsGoToTheNewAccount) {
    Register();
    auto& account = HelperLocator::UserAccountHelper();
    const int oldId = account.GetUserId();
    auto& inventory = HelperLocator::InventoryHelper();
    inventory.SetBalance(640, false);
    inventory.SetInventoryItemCount(game::InventoryItemType::Hammer, 3);
    // The delta is cleared before the account changes, yet the new account must still receive 640
    // coins and 3 hammers. The later sync therefore cannot rely on changes pending at this point.
    inventory.ResetInventoryDelta();
    game::UserLevelDataHelper::SetDataOfLevel(1, game::UserLevelData(1, 3, 900, true, true, true), true);
    account.SaveBackendData(true);
    account.SornLogout();
    EXPECT_TRUE(BackendCaller::_token.empty());
    // Injected once and after the logout, so it strikes the login and leaves the registration that
    // follows it untouched.
    backend_.InjectFault(Fault::InvalidToken, 1);
    account.SornLogin(false, false);
    // Event 1 came from Register, and the refused login and the new registration account for the
    // other two. Waiting for 2 would stop before the new account exists.
    ASSERT_TRUE(StepUntil([this] { return loginEvents_ == 3; }));
    EXPECT_TRUE(lastLogin_);
    EXPECT_TRUE(account.IsSornLoggedIn());
    const int newId = account.GetUserId();
    EXPECT_NE(newId, oldId);
    EXPECT_EQ(backend_.UserCount(), 2);
    EXPECT_EQ(HelperLocator::EssentialDataHelper().GetUserId(), newId);
    EXPECT_NE(backend_.TokenOf(newId), backend_.TokenOf(oldId));

    // The next syncs carry everything to the new account, and the server's answer keeps it.
    auto list = game::CommandBuilder::CreateCollection();
    list->Emplace<game::SyncProgessCommand>(true, "synchronize_progress");
    list->Emplace<game::SyncInventoryCommand>();
    Calls calls;
    BackendCaller::DoCallAsync(list, calls.Record(), false, false, false, game::LifeTime::App);
    ASSERT_TRUE(StepUntil([&] { return !calls.results.empty(); }));
    ASSERT_EQ(calls.results[0], BackendCallResult::SUCCESS);
    EXPECT_EQ(backend_.LevelsOf(newId).count(1), 1u);
    const auto stored = backend_.InventoryOf(newId);
    // Key 1 in the backend's inventory holds the coin balance; other items are stored under their
    // enum value.
    EXPECT_EQ(stored.at(1), 640);
    EXPECT_EQ(stored.at(static_cast<int>(game::InventoryItemType::Hammer)), 3);
    // Record has consumed the replies by now, so these checks show that the server's answer did
    // not overwrite the local values with those of an empty account.
    EXPECT_EQ(inventory.GetInventoryItemCount(game::InventoryItemType::Hammer), 3);
    EXPECT_EQ(inventory.GetBalance(), 640);
    EXPECT_TRUE(game::UserLevelDataHelper::GetDataOfLevel(1).IsPassed);
}

TEST_F(BackendFixture, AStoredAccountLostFromTheDataStoreIsRecoveredNotRegisteredAgain) {
    Register();
    const int id = HelperLocator::UserAccountHelper().GetUserId();
    // The account record is gone, the preference mirror still knows the player.
    HelperLocator::UserAccountHelper().SornLogout();
    HelperLocator::UserAccountHelper().SetUserId(0);
    HelperLocator::UserAccountHelper().SetToken("");
    HelperLocator::UserAccountHelper().SornLogin(false, false);
    ASSERT_TRUE(StepUntil([this] { return loginEvents_ == 2; }));
    EXPECT_TRUE(lastLogin_);
    EXPECT_EQ(HelperLocator::UserAccountHelper().GetUserId(), id);
    // Still one user: the id came back through a login, not through a second registration.
    EXPECT_EQ(backend_.UserCount(), 1);
}

// One injected fault with the call result it must give and whether the reply's content may reach
// local state. The two are separate: a readable array whose entries cannot be used gives SUCCESS
// with applied false.
struct FaultCase {
    Fault fault;
    BackendCallResult result;
    bool applied;
};

TEST_F(BackendFixture, BadRepliesApplyNothingAndCrashNothing) {
    Register();
    const std::vector<FaultCase> cases = {
        {Fault::Drop, BackendCallResult::ERROR, false},
        {Fault::Http500, BackendCallResult::ERROR, false},
        {Fault::EmptyBody, BackendCallResult::ERROR, false},
        {Fault::NotJson, BackendCallResult::ERROR, false},
        {Fault::ObjectInsteadOfArray, BackendCallResult::ERROR, false},
        {Fault::UnknownIds, BackendCallResult::SUCCESS, false},
        {Fault::MissingIds, BackendCallResult::SUCCESS, false},
        {Fault::MissingMembers, BackendCallResult::SUCCESS, false},
        {Fault::WrongTypes, BackendCallResult::SUCCESS, false},
        {Fault::Reordered, BackendCallResult::SUCCESS, true},
        {Fault::RepeatedIds, BackendCallResult::SUCCESS, true},
    };
    for (const auto& c : cases) {
        // Adds the fault's enum number to each failure message, since all cases share the same
        // checks.
        SCOPED_TRACE(static_cast<int>(c.fault));
        // The marker and the Reset wipe the previous round's effects. Without them RepeatedIds
        // could pass on the version and row left behind by Reordered.
        game::VersionHelper::LatestAndroidVersion = "kept";
        HelperLocator::LeaderboardHelper().Reset();
        backend_.InjectFault(c.fault, 1);
        Calls calls;
        BackendCaller::DoCallAsync(VersionsAndBoard(), calls.Record(), true, false, false,
                                   game::LifeTime::App);
        ASSERT_TRUE(StepUntil([&] { return !calls.results.empty(); }));
        EXPECT_EQ(calls.results, std::vector<BackendCallResult>{c.result});
        EXPECT_EQ(game::VersionHelper::LatestAndroidVersion, c.applied ? "1.0.0" : "kept");
        // The single registered user gives one row. RepeatedIds also expects 1, so a reply that
        // comes twice must not double the board.
        EXPECT_EQ(HelperLocator::LeaderboardHelper().Global().size(), c.applied ? 1u : 0u);
    }
}

TEST_F(BackendFixture, TheLoginRetryLoopKeepsItsPausesOnRealTimeEvenWhenTheGameIsPaused) {
    // The count of -1 keeps the fault in force for every request, as each of the attempts below
    // must fail.
    backend_.InjectFault(Fault::Http500, -1);
    // Scaled game time stands still from here on, so a pause measured in it would never end.
    frames_.engine().time().setTimeScale(0.f);
    HelperLocator::UserAccountHelper().SornLogin(false, false);
    ASSERT_TRUE(StepUntil([this] { return loginEvents_ == 1; }));
    // Advances the manual clock in quarter-second frames and gives the sockets a moment before
    // each. The small tolerance keeps a rounding error from adding a frame: 14.5 seconds is 58
    // steps.
    const auto stepSeconds = [this](double seconds) {
        const double end = frames_.clock().Now() + seconds;
        while (frames_.clock().Now() < end - 1e-9) {
            BackendCaller::Client().WaitForActivity(1);
            frames_.Step(0.25);
        }
        // Let the last attempt's reply arrive.
        StepUntil([] { return false; }, 0);
    };
    // Waits for an exact number of login events, so an extra attempt that skips past n fails as
    // well as a missing one.
    const auto attemptsSettled = [this](int n) {
        return StepUntil([this, n] { return loginEvents_ == n; }, 400);
    };
    int requests = backend_.RequestCount();
    stepSeconds(14.5);
    EXPECT_EQ(backend_.RequestCount(), requests);
    // Attempts 0 to 10 come 15 s apart, the first 15 s after the failure.
    for (int attempt = 0; attempt <= 11; ++attempt) {
        // The first round only completes the 14.5 seconds already stepped, reaching 15.25. That
        // leaves a small margin past each 15 second mark for the later rounds.
        stepSeconds(attempt == 0 ? 0.75 : 15.0);
        // The failure before the loop was event 1, so attempt 0 ends as event 2 and attempt 11 as
        // event 13.
        ASSERT_TRUE(attemptsSettled(attempt + 2)) << attempt;
    }
    requests = backend_.RequestCount();
    // After attempt 11 the pause is 30 s.
    stepSeconds(20.0);
    // Twenty seconds is longer than the old pause, so a loop still on 15 seconds would have sent a
    // request by now. The next 10.5 seconds pass the 30 second mark and bring event 14.
    EXPECT_EQ(backend_.RequestCount(), requests);
    stepSeconds(10.5);
    EXPECT_TRUE(attemptsSettled(14));
}

TEST_F(BackendFixture, TheProbesTellWhetherTheBackendIsUpAndTimeEachRequest) {
    game::BuildSettings::Set(BackendCaller::kPingSetting, backend_.Url() + "/ping");
    game::BuildSettings::Set(BackendCaller::kPingReferenceSetting, backend_.Url() + "/ping");
    std::vector<std::string> said;
    BackendCaller::ExecuteIfBackendIsUpAsync([&] { said.push_back("up"); }, [&] { said.push_back("down"); });
    std::optional<game::PingData> pings;
    BackendCaller::CalculatePingTimes(2, [&](game::PingData data) { pings = std::move(data); });
    // The two probes run side by side and may finish in either order, so both are awaited.
    ASSERT_TRUE(StepUntil([&] { return said.size() == 1 && pings; }));
    EXPECT_EQ(said, std::vector<std::string>{"up"});
    EXPECT_EQ(pings->ToTesso.size(), 2u);
    EXPECT_EQ(pings->ToGoogle.size(), 2u);

    backend_.Stop();
    BackendCaller::ExecuteIfBackendIsUpAsync([&] { said.push_back("up"); }, [&] { said.push_back("down"); });
    // Exactly two entries after two probes means each ran one of its callbacks, not both.
    ASSERT_TRUE(StepUntil([&] { return said.size() == 2; }));
    EXPECT_EQ(said.back(), "down");
}

}  // namespace
}  // namespace integration
