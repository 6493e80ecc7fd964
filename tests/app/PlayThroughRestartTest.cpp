// One play-through of the real game against the stand-in backend (start-up, home, a won level, a shop
// purchase, a sign-in claim, a ball skin bought), killed with SIGKILL; then a restart from a copy of the
// data folder as the kill left it, also with the backend refusing the stored token once. Everything the
// player had is on disk after the kill and still there after the restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Button.h"
#include "game/framework/Constants.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/level/board/BoardManager.h"
#include "game/level/ui/CanvasManager.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/windows/WindowConfirm.h"
#include "game/level/windows/WindowWin.h"
#include "game/meta/home/HomeManager.h"
#include "game/meta/shop/Gems.h"
#include "game/meta/shop/Shop.h"
#include "game/meta/signin/Sign.h"
#include "game/meta/skins/BallSelect.h"
#include "game/meta/skins/HomeBall.h"
#include "game/services/HelperLocator.h"
#include "game/services/ServiceBindings.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "tests/app/AppChild.h"
#include "tests/support/DialogTestTools.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"
#include "tools/devbackend/core/DevBackend.h"

namespace app_test {
namespace {

using game::HelperLocator;
using Json = nlohmann::json;

constexpr const char* kSigningKey = "playthrough-sign-key";
constexpr const char* kSkin = "ball-skin2";

// What the player has, as the services hold it.
Json Holdings() {
    Json j;
    game::IDataPersister& p = HelperLocator::GetIDataPersister();
    j["inventory"] = Json::object();
    for (const auto& [type, count] : p.GetInventory()) {
        j["inventory"][std::to_string(static_cast<int>(type))] = count;
    }
    const auto save = p.GetSaveData();
    j["balls"] = save ? save->BallKey : std::vector<std::string>{};
    j["dailyDay"] = save ? save->DailyDay : -1;
    j["sign"] = p.GetSign().Ticks();
    j["selectedBall"] = p.GetSelectBallName();
    j["levels"] = Json::object();
    for (const auto& [n, r] : game::UserLevelDataHelper::GetAllLevelsData()) {
        j["levels"][std::to_string(n)] = {r.IsPassed, r.IsUnLocked, r.StarsWon};
    }
    return j;
}

// Read back with a fresh set of services over the folder, as the next start reads it.
Json ReadBack(const fs::path& folder) {
    engine::StaticReset::ResetAll();
    testing_support::FrameStepper frames;
    game::Constants::SetPersistentDataPath(folder.string());
    game::StoredPrefs::Open(folder);
    game::ServiceBindings::Install();
    Json held = Holdings();
    held["userId"] = HelperLocator::UserAccountHelper().GetBackendData().UserId.value_or(0);
    game::ServiceBindings::Uninstall();
    game::StoredPrefs::Close();
    return held;
}

game::DialogScript* Active() {
    return testing_support::ActiveDialog<game::DialogScript>(game::DialogManager::Instance.get());
}

bool HomeShown() {
    game::LevelManager* level = game::LevelManager::Instance();
    return level && level->CurrentCanvasManager && level->CurrentCanvasManager->CurrentMainPage &&
           level->CurrentCanvasManager->CurrentMainPage->activeSelf() && game::HomeManager::Instance();
}

void Press(engine::Transform* t) {
    if (!t || !t->gameObject()->GetComponent<engine::Button>()) {
        AppRun::Fail("no button to press", 5);
    }
    t->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
}

// Closes what the home screen opens by itself; a sign-in that opens is claimed.
void SettleHome(AppRun& run, bool& signed_) {
    for (int i = 0; i < 12; ++i) {
        run.Run(1.5);
        game::DialogScript* d = Active();
        if (!d) {
            return;
        }
        if (auto* sign = dynamic_cast<game::Sign*>(d); sign && !signed_) {
            Press(sign->transform()->Find("Holder/Panel/ClickBtn"));
            signed_ = true;
        } else {
            d->CancelClicked();
        }
    }
}

int Coins() {
    return HelperLocator::InventoryHelper().GetBalance();
}

// The child of the first run: the whole play-through, then the marker with what it holds.
void PlayThrough(const fs::path& folder, const fs::path& marker) {
    AppRun run(folder);
    run.RunUntil([] { return HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled; }, 30.0, "start-up");
    // A new player goes straight into level 1.
    run.RunUntil(
        [] { return game::BoardManager::Instance() && !game::BoardManager::Instance()->Blocks().empty(); },
        20.0, "level 1 on the board");
    game::BoardManager::Instance()->OnGameResult.Invoke(true, 3);
    run.RunUntil([] { return dynamic_cast<game::WindowWin*>(Active()) != nullptr; }, 20.0, "the win window");
    run.Run(0.8);
    Active()->CancelClicked();
    run.RunUntil(HomeShown, 20.0, "home after the win");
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
    game::DialogManager::Instance->ShowShopDialog();
    run.Run(0.8);
    engine::Transform* content = game::DialogManager::Instance->FullScreen
                                     ? game::DialogManager::Instance->FullScreen->Find(
                                           "ShopUsDialogPrefab/Scroll/Viewport/Content/GemsGroup")
                                     : nullptr;
    game::Gems* pack = nullptr;
    for (int i = 0; content && i < content->childCount(); ++i) {
        auto* g = content->GetChild(i)->gameObject()->GetComponent<game::Gems>();
        if (g && g->packagerId.ends_with("coins.599")) {
            pack = g;
        }
    }
    if (!pack) {
        AppRun::Fail("no coin pack in the shop", 5);
    }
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

// Waits for the file the parent writes once the backend listens, and points the run at it.
void UseBackendFrom(const fs::path& portFile) {
    for (int i = 0; i < 3000 && !fs::exists(portFile); ++i) {
        usleep(10000);
    }
    std::ifstream in(portFile);
    std::string url;
    in >> url;
    if (url.empty()) {
        AppRun::Fail("no backend", 6);
    }
    setenv("KORVANE_BACKENDHOST", url.c_str(), 1);
    setenv("KORVANE_BACKENDSIGNINGKEY", kSigningKey, 1);
    setenv("KORVANE_PLUGINANSWERDELAYMS", "20", 1);
}

void WriteAtomically(const fs::path& path, const std::string& text) {
    std::ofstream(path.string() + ".part") << text;
    fs::rename(path.string() + ".part", path);
}

Json WithoutId(Json j) {
    j.erase("userId");
    return j;
}

class PlayThroughRestartTest : public ::testing::TestWithParam<bool> {};

TEST_P(PlayThroughRestartTest, EverythingThePlayerHadIsThereAfterAKillAndARestart) {
    const bool refuseTokenOnce = GetParam();
    testing_support::TempDir dir;
    const fs::path first = dir / "first";
    const fs::path copy = dir / "copy";
    // Both children are made before any thread of this process runs.
    ChildProcess play([&] {
        UseBackendFrom(dir / "go1");
        PlayThrough(first, dir / "played");
    });
    ChildProcess restart([&] {
        UseBackendFrom(dir / "go2");
        Restart(copy, dir / "restarted");
    });
    ASSERT_TRUE(play.Started());
    ASSERT_TRUE(restart.Started());

    devbackend::DevBackend::Options options;
    options.signingKey = kSigningKey;
    devbackend::DevBackend backend(options);
    ASSERT_GT(backend.Start(), 0);
    WriteAtomically(dir / "go1", backend.Url());
    std::string why;
    const auto played = play.WaitForMarker(dir / "played", 150, why);
    ASSERT_TRUE(played) << why;
    play.Kill();
    const Json held = Json::parse(*played);
    ASSERT_EQ(backend.UserCount(), 1);

    // What the play-through did.
    EXPECT_EQ(held["levels"]["1"], Json::array({true, true, 3}));
    EXPECT_TRUE(held["levels"]["2"][1].get<bool>());
    EXPECT_NE(std::find(held["balls"].begin(), held["balls"].end(), kSkin), held["balls"].end());
    EXPECT_GT(held["dailyDay"].get<int>(), 0);
    EXPECT_GE(held["inventory"]["1"].get<int>(), 0);

    // The folder as the kill left it holds all of it.
    fs::copy(first, copy, fs::copy_options::recursive);
    const Json stored = ReadBack(copy);
    EXPECT_EQ(WithoutId(stored), held);
    EXPECT_GT(stored["userId"].get<int>(), 0);

    if (refuseTokenOnce) {
        backend.InjectFault(devbackend::Fault::InvalidToken, 1);
    }
    WriteAtomically(dir / "go2", backend.Url());
    const auto restarted = restart.WaitForMarker(dir / "restarted", 150, why);
    ASSERT_TRUE(restarted) << why;
    restart.Kill();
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
    backend.Stop();
}

INSTANTIATE_TEST_SUITE_P(Backend, PlayThroughRestartTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TokenRefusedOnce" : "Answering"; });

}  // namespace
}  // namespace app_test
