#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/framework/datastore/Services.h"
#include "game/framework/net/CommandReply.h"
#include "game/framework/net/JsonNode.h"
#include "game/services/account/EssentialDataHelper.h"
#include "game/services/commands/GetGlobalLeaderboardCommand.h"
#include "game/services/commands/GetServerTimeCommand.h"
#include "game/services/commands/GetVersionsCommand.h"
#include "game/services/commands/StartupBatch.h"
#include "game/services/leaderboard/LeaderboardHelper.h"
#include "game/services/persistence/DataPersisterTypes.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/store/GetPurchasablePackagesCommand.h"
#include "game/services/time/TimeHelper.h"
#include "game/shell/version/VersionHelper.h"
#include "tests/integration/BackendFixture.h"

namespace integration {
namespace {

using game::BackendCaller;
using game::BackendCallResult;
using game::CommandReplies;
using game::HelperLocator;

struct Outcome {
    std::vector<BackendCallResult> results;
    std::shared_ptr<CommandReplies> replies;
    BackendCaller::Callback Record() {
        return [this](BackendCallResult r, std::shared_ptr<CommandReplies> rep) {
            results.push_back(r);
            replies = std::move(rep);
        };
    }
};

TEST_F(BackendFixture, AFirstStartRegistersAndRunsTheStartupBatch) {
    // Must be set before the startup batch asks for the server time; the clock check at the end of
    // the test looks for this same hour.
    backend_.SetServerTimeOffset(3600);
    Register();
    auto& account = HelperLocator::UserAccountHelper();
    EXPECT_EQ(backend_.UserCount(), 1);
    EXPECT_GT(account.GetUserId(), 0);
    EXPECT_EQ(account.GetToken(), backend_.TokenOf(account.GetUserId()));
    // The backend's default "Player" + five digits is no chosen name.
    EXPECT_EQ(account.GetName(), "");
    EXPECT_EQ(HelperLocator::EssentialDataHelper().GetUserId(), account.GetUserId());

    std::vector<BackendCallResult> done;
    // The command is handed over by unique_ptr, so the batch owns it from here. The callback gets
    // only the result: the test consumes no replies itself, and the data checked below must have
    // been applied by the batch.
    game::StartupBatch::Send(std::make_unique<game::GetPurchasablePackagesCommand>(),
                             [&done](BackendCallResult r) { done.push_back(r); });
    ASSERT_TRUE(StepUntil([&] { return !done.empty(); }));
    EXPECT_EQ(done, std::vector<BackendCallResult>{BackendCallResult::SUCCESS});
    ASSERT_TRUE(game::GetPurchasablePackagesCommand::GetAllBundles());
    EXPECT_TRUE(game::GetPurchasablePackagesCommand::GetCoinBundles("COIN_STORE_DEFAULT"));

    const auto seen = backend_.CommandsSeen();
    // Registration may have sent commands of its own before, so only the last six are compared.
    // Their order counts, and fewer than six recorded commands would put the start of this range
    // out of bounds.
    const std::vector<std::string> batch(seen.end() - 6, seen.end());
    EXPECT_EQ(batch,
              (std::vector<std::string>{"synchronize_progress", "sync_inventory", "get_and_products",
                                        "get_client_versions", "get_server_time", "get_global_leaderboard"}));
    EXPECT_EQ(game::VersionHelper::LatestAndroidVersion, "1.0.0");
    auto& board = HelperLocator::LeaderboardHelper();
    ASSERT_EQ(board.Global().size(), 1u);
    EXPECT_EQ(board.GlobalRank, 1);
    EXPECT_EQ(board.GlobalCurrentSeasonId, 12);
    // The board shows the backend's default nickname, although the local account treats that same
    // name as not chosen.
    EXPECT_EQ(board.Global()[0].Name, backend_.NickOf(account.GetUserId()));
    const auto location = HelperLocator::GetIDataPersister().GetUserLocation();
    ASSERT_TRUE(location);
    EXPECT_EQ(location->LongName, "Germany");
    EXPECT_EQ(location->NativeName, "");

    // "0" for an unknown location leaves the stored one alone.
    backend_.SetUserLocationKnown(false);
    std::vector<BackendCallResult> again;
    // This callback carries no call result. The SUCCESS pushed here merely marks that it ran, so
    // the location is read after the reply was handled.
    HelperLocator::LeaderboardHelper().RequestLeaderboard(
        [&again](auto&, int, auto&, int, auto&, int) { again.push_back(BackendCallResult::SUCCESS); });
    ASSERT_TRUE(StepUntil([&] { return !again.empty(); }));
    EXPECT_EQ(HelperLocator::GetIDataPersister().GetUserLocation()->LongName, "Germany");
    const double skew =
        (game::TimeHelper::GetServerTimeUTC() - game::TimeHelper::DeviceUtcNow()).TotalSeconds();
    // The difference between server and device time should be the 3600 seconds set at the start.
    // The 30 second allowance covers a slow run and is far too small to hide a missing offset.
    EXPECT_NEAR(skew, 3600, 30);
    // The coin balance always goes out, and the stand-in keeps what it was sent.
    EXPECT_EQ(backend_.InventoryOf(account.GetUserId()).count(1), 1u);
}

TEST_F(BackendFixture, ASecondStartLogsInWithTheStoredIdAndToken) {
    Register();
    auto& account = HelperLocator::UserAccountHelper();
    const int id = account.GetUserId();
    // Writes the account to the data store first, as the record is read straight from there below.
    account.SaveBackendData(true);
    // The record in the store keeps no clear token.
    auto stored = game::Services::GetDataService().GetValue(game::DataStoreKey::BackendIntegrationData);
    auto record = game::DataPersisterTypes::Binder().FromValue<game::BackendIntegrationData>(stored);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->UserId, id);
    EXPECT_EQ(record->Token, "");

    // Repeats the start within one process: Init drops the logged-in state but brings the stored
    // id back. The login that follows must use the saved account, so the user count stays at 1.
    account.Init();
    EXPECT_FALSE(account.IsSornLoggedIn());
    EXPECT_EQ(account.GetUserId(), id);
    account.SornLogin(false, false);
    ASSERT_TRUE(StepUntil([this] { return loginEvents_ == 2; }));
    EXPECT_TRUE(lastLogin_);
    EXPECT_EQ(backend_.UserCount(), 1);
    EXPECT_EQ(account.GetUserId(), id);
    // The load-balancer cookie of the first reply came back.
    EXPECT_GE(backend_.CookieReturnedCount(), 1);
}

TEST_F(BackendFixture, OneRegistrationIsInFlightAtATime) {
    auto& account = HelperLocator::UserAccountHelper();
    account.SornLogin(false, false);
    // The second call comes while the first is pending and must not start another registration.
    account.SornLogin(false, false);
    // The registration waits for the end of the frame before it sends.
    EXPECT_EQ(backend_.RequestCount(), 0);
    ASSERT_TRUE(StepUntil([this] { return loginEvents_ == 1; }));
    // Ten more frames give a wrongly started second registration the chance to show up in the
    // counts below.
    StepUntil([] { return false; }, 10);
    EXPECT_EQ(backend_.RequestCount(), 1);
    EXPECT_EQ(backend_.UserCount(), 1);
    EXPECT_EQ(loginEvents_, 1);
    EXPECT_FALSE(account.loginLoopActive());
}

}  // namespace
}  // namespace integration
