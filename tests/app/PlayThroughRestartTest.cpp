// One play-through of the real game against the stand-in backend (start-up, home, a won level, a shop
// purchase, a sign-in claim, a ball skin bought), killed with SIGKILL; then a restart from a copy of the
// data folder as the kill left it, also with the backend refusing the stored token once. Everything the
// player had is on disk after the kill and still there after the restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/level/windows/WindowConfirm.h"
#include "game/meta/home/HomeManager.h"
#include "game/meta/shop/Gems.h"
#include "game/meta/signin/Sign.h"
#include "game/meta/skins/BallSelect.h"
#include "game/meta/skins/HomeBall.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "tests/app/AppChild.h"
#include "tests/app/PlayerSteps.h"
#include "tests/support/TempDir.h"

namespace app_test {
namespace {

using game::HelperLocator;
constexpr const char* kSkin = "ball-skin2";

// The child of the first run: the whole play-through, then the marker with what it holds.
void PlayThrough(const fs::path& folder, const fs::path& marker) {
    AppRun run(folder);
    WinLevelOneAndGoHome(run);
    bool signed_ = false;
    SettleHome(run, signed_);
    if (!signed_) {
        game::DialogManager::Instance->ShowSign_inDialog(nullptr);
        run.RunUntil([] { return dynamic_cast<game::Sign*>(Active()) != nullptr; }, 5.0, "the sign-in");
        run.Run(0.8);
        Press(Active()->transform()->Find("Holder/Panel/ClickBtn"));
        signed_ = true;
        SettleHome(run, signed_);
    }

    const int before = Coins();
    game::Gems* pack = &OpenShopAtCoinPack(run, "coins.599");
    pack->Buy();
    run.RunUntil([before] { return Coins() > before; }, 20.0, "the purchase credited");
    SettleHome(run, signed_);

    game::HomeManager::Instance()->SetIndex(1);
    run.Run(0.8);
    game::BallSelect* cell = nullptr;
    game::HomeBall* view = game::HomeBall::Instance.get();
    for (int row = 0; view && row < view->Rows() && !cell; ++row) {
        for (game::BallSelect* c : view->RowCells(row)) {
            if (c->Id == kSkin) {
                cell = c;
            }
        }
    }
    if (!cell || Coins() < cell->DiamondCount) {
        AppRun::Fail("no skin to buy", 5);
    }
    Press(cell->BuyBtn->transform());
    run.RunUntil([] { return dynamic_cast<game::WindowConfirm*>(Active()) != nullptr; }, 5.0, "the confirm");
    run.Run(0.8);
    Active()->OkClicked();
    run.Run(1.0);
    // Past both save loops' intervals; no quit, no forced save.
    run.Run(3.0);
    run.RunUntilSaved();
    run.MarkAndRunOn(marker, Holdings().dump());
}

// The child of the restart: start-up to the home screen and a login, then the marker.
void Restart(const fs::path& folder, const fs::path& marker) {
    AppRun run(folder);
    run.RunUntil([] { return HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled; }, 30.0, "start-up");
    run.RunUntil(HomeShown, 20.0, "the home screen");
    run.RunUntil([] { return HelperLocator::UserAccountHelper().IsSornLoggedIn(); }, 60.0, "a login");
    run.Run(3.0);
    run.RunUntilSaved();
    Json held = Holdings();
    held["userId"] = HelperLocator::UserAccountHelper().GetUserId();
    run.MarkAndRunOn(marker, held.dump());
}

class PlayThroughRestartTest : public ::testing::TestWithParam<bool> {};

TEST_P(PlayThroughRestartTest, EverythingThePlayerHadIsThereAfterAKillAndARestart) {
    const bool refuseTokenOnce = GetParam();
    testing_support::TempDir dir;
    RunAndRestart runs(dir.path(), PlayThrough, Restart);
    ASSERT_TRUE(runs.Started());
    std::string why;
    const auto played = runs.RunFirst(why);
    ASSERT_TRUE(played) << why;
    const Json held = Json::parse(*played);
    devbackend::DevBackend& backend = runs.backend();
    ASSERT_EQ(backend.UserCount(), 1);

    // What the play-through did.
    EXPECT_EQ(held["levels"]["1"], Json::array({true, true, 3}));
    EXPECT_TRUE(held["levels"]["2"][1].get<bool>());
    EXPECT_NE(std::find(held["balls"].begin(), held["balls"].end(), kSkin), held["balls"].end());
    EXPECT_GT(held["dailyDay"].get<int>(), 0);
    EXPECT_GE(held["inventory"]["1"].get<int>(), 0);

    // The folder as the kill left it holds all of it.
    const fs::path copy = runs.copy();
    fs::copy(runs.first(), copy, fs::copy_options::recursive);
    const Json stored = ReadBack(copy);
    EXPECT_EQ(WithoutId(stored), held);
    EXPECT_GT(stored["userId"].get<int>(), 0);

    if (refuseTokenOnce) {
        backend.InjectFault(devbackend::Fault::InvalidToken, 1);
    }
    const auto restarted = runs.RunRestart(why);
    ASSERT_TRUE(restarted) << why;
    const Json after = Json::parse(*restarted);
    EXPECT_EQ(WithoutId(after), held);
    // One account per device unless the backend refused it; then a new one, and nothing local lost.
    EXPECT_EQ(backend.UserCount(), refuseTokenOnce ? 2 : 1);
    if (refuseTokenOnce) {
        EXPECT_NE(after["userId"], stored["userId"]);
    } else {
        EXPECT_EQ(after["userId"], stored["userId"]);
    }
    const Json again = ReadBack(copy);
    EXPECT_EQ(WithoutId(again), held);
    EXPECT_EQ(again["userId"], after["userId"]);
}

INSTANTIATE_TEST_SUITE_P(Backend, PlayThroughRestartTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TokenRefusedOnce" : "Answering"; });

}  // namespace
}  // namespace app_test
