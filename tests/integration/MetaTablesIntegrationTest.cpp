// The six meta-game table requests against the stand-in backend: each reply replaces the stored table.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/framework/net/CommandList.h"
#include "game/framework/net/CommandReplies.h"
#include "game/services/data/GetDailiyCheckInCommad.h"
#include "game/services/data/GetGoldPassCommand.h"
#include "game/services/data/GetMissionCommand.h"
#include "game/services/data/GetShopBallInfoCommand.h"
#include "game/services/data/GetTurnPrizeCommand.h"
#include "game/services/data/GetWinStreakCommand.h"
#include "game/services/persistence/IDataPersister.h"
#include "tests/integration/BackendFixture.h"

namespace integration {
namespace {

using game::BackendCallResult;

// Registers an account, overwrites the six stored tables with empty ones, then asks for all of
// them in a single call and checks what the persister holds afterwards.
TEST_F(BackendFixture, MetaTableRequestsStoreTheBackendsTables) {
    Register();
    auto& persister = game::HelperLocator::GetIDataPersister();
    // Emptied copies in the save, so only the replies can fill them again.
    persister.SetWinStreakData(std::make_shared<game::WinStreakData>(), true);
    persister.SetShopBallData(std::make_shared<game::ShopBallData>(), true);
    persister.SetMissionData(std::make_shared<game::MissionData>(), true);
    persister.SetWheelPrizeData(std::make_shared<game::WheelPrizeData>(), true);
    persister.SetGoldPassData(std::make_shared<game::GoldPassData>(), true);
    persister.SetDailyCheckInData(std::make_shared<game::DailyCheckInData>(), true);

    // Read after Register() and handed to all six commands, so they ask on behalf of the same
    // account.
    const std::string crm = game::HelperLocator::UserAccountHelper().GetCrmId();
    // The commands travel as one list, and the call reports one result for the list, not one for
    // each command.
    auto list = std::make_shared<game::CommandList>();
    list->Add(std::make_unique<game::GetDailiyCheckInCommad>(persister, crm));
    list->Add(std::make_unique<game::GetGoldPassCommand>(persister, crm));
    list->Add(std::make_unique<game::GetTurnPrizeCommand>(persister, crm));
    list->Add(std::make_unique<game::GetWinStreakCommand>(persister, crm));
    list->Add(std::make_unique<game::GetMissionCommand>(persister, crm));
    list->Add(std::make_unique<game::GetShopBallInfoCommand>(persister, crm));
    std::vector<BackendCallResult> done;
    game::BackendCaller::DoCallAsync(
        list,
        [&done](BackendCallResult r, std::shared_ptr<game::CommandReplies> replies) {
            // The callback consumes the replies before it records the result. Once the wait below
            // sees an entry in done, the tables have been handled and can be checked without
            // further steps.
            if (r == BackendCallResult::SUCCESS && replies) {
                replies->ConsumeReplies();
            }
            done.push_back(r);
        },
        true, false, false, game::LifeTime::App);
    // The callback holds done by reference, so the test has to wait here while the vector is still
    // alive.
    ASSERT_TRUE(StepUntil([&] { return !done.empty(); }));
    // Comparing the whole vector checks the count as well as the value: a second report would make
    // it {SUCCESS, SUCCESS} and fail.
    ASSERT_EQ(done, std::vector<BackendCallResult>{BackendCallResult::SUCCESS});

    // Three tables are checked for an exact size (7, 31 and 8) and the others only for content or
    // a minimum. An empty table fails each of these checks, so a reply that was not stored cannot
    // go unnoticed.
    EXPECT_EQ(persister.GetDailyCheckInData()->daily_prize_data.size(), 7u);
    EXPECT_EQ(persister.GetGoldPassData()->free.size(), 31u);
    EXPECT_EQ(persister.GetWheelPrizeData()->wheel_prize_data.size(), 8u);
    EXPECT_FALSE(persister.GetWinStreakData()->Win_streak.empty());
    EXPECT_FALSE(persister.GetMissionData()->DailyMissionInfoList.empty());
    EXPECT_GE(persister.GetShopBallData()->ShopBallInfoList.size(), 8u);
    // The backend's own record shows that the tables came from requests. Two of the six command
    // names are looked up as a sample.
    const auto seen = backend_.CommandsSeen();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "get_daily_checkin_info"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "get_shop_ball_info"), seen.end());
}

}  // namespace
}  // namespace integration
