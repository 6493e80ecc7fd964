#pragma once

// What the child runs of the kill tests share: the backend they are pointed at, the player's steps
// through the home screen and the shop, and what the player holds, in the child or read back from a
// data folder by a fresh set of services.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Button.h"
#include "game/framework/Constants.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/level/board/BoardManager.h"
#include "game/level/ui/CanvasManager.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/windows/WindowWin.h"
#include "game/meta/home/HomeManager.h"
#include "game/meta/shop/Gems.h"
#include "game/meta/signin/Sign.h"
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
#include "tools/devbackend/core/DevBackend.h"

namespace app_test {

using Json = nlohmann::json;

constexpr const char* kSigningKey = "playthrough-sign-key";

// What the player has, as the services hold it.
inline Json Holdings() {
    Json j;
    game::IDataPersister& p = game::HelperLocator::GetIDataPersister();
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
inline Json ReadBack(const fs::path& folder) {
    engine::StaticReset::ResetAll();
    testing_support::FrameStepper frames;
    game::Constants::SetPersistentDataPath(folder.string());
    game::StoredPrefs::Open(folder);
    game::ServiceBindings::Install();
    Json held = Holdings();
    held["userId"] = game::HelperLocator::UserAccountHelper().GetBackendData().UserId.value_or(0);
    game::ServiceBindings::Uninstall();
    game::StoredPrefs::Close();
    return held;
}

inline Json WithoutId(Json j) {
    j.erase("userId");
    return j;
}

inline int Coins() {
    return game::HelperLocator::InventoryHelper().GetBalance();
}

inline game::DialogScript* Active() {
    return testing_support::ActiveDialog<game::DialogScript>(game::DialogManager::Instance.get());
}

inline bool HomeShown() {
    game::LevelManager* level = game::LevelManager::Instance();
    return level && level->CurrentCanvasManager && level->CurrentCanvasManager->CurrentMainPage &&
           level->CurrentCanvasManager->CurrentMainPage->activeSelf() && game::HomeManager::Instance();
}

inline void Press(engine::Transform* t) {
    if (!t || !t->gameObject()->GetComponent<engine::Button>()) {
        AppRun::Fail("no button to press", 5);
    }
    t->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
}

// A new player's start: start-up goes straight into level 1, which is won; then home.
inline void WinLevelOneAndGoHome(AppRun& run) {
    run.RunUntil([] { return game::HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled; }, 30.0,
                 "start-up");
    run.RunUntil(
        [] { return game::BoardManager::Instance() && !game::BoardManager::Instance()->Blocks().empty(); },
        20.0, "level 1 on the board");
    game::BoardManager::Instance()->OnGameResult.Invoke(true, 3);
    run.RunUntil([] { return dynamic_cast<game::WindowWin*>(Active()) != nullptr; }, 20.0, "the win window");
    run.Run(0.8);
    Active()->CancelClicked();
    run.RunUntil(HomeShown, 20.0, "home after the win");
}

// Closes what the home screen opens by itself; a sign-in that opens is claimed.
inline void SettleHome(AppRun& run, bool& signed_) {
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

// Opens the shop and finds the coin pack whose product id ends with the suffix.
inline game::Gems& OpenShopAtCoinPack(AppRun& run, const std::string& suffix) {
    game::DialogManager::Instance->ShowShopDialog();
    run.Run(0.8);
    engine::Transform* content = game::DialogManager::Instance->FullScreen
                                     ? game::DialogManager::Instance->FullScreen->Find(
                                           "ShopUsDialogPrefab/Scroll/Viewport/Content/GemsGroup")
                                     : nullptr;
    for (int i = 0; content && i < content->childCount(); ++i) {
        auto* g = content->GetChild(i)->gameObject()->GetComponent<game::Gems>();
        if (g && g->packagerId.ends_with(suffix)) {
            return *g;
        }
    }
    AppRun::Fail("no coin pack " + suffix + " in the shop", 5);
}

// Waits for the file the parent writes once the backend listens, and points the run at it; the
// stand-in store answers after the given delay.
inline void UseBackendFrom(const fs::path& portFile, int storeAnswerDelayMs = 20) {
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
    setenv("KORVANE_PLUGINANSWERDELAYMS", std::to_string(storeAnswerDelayMs).c_str(), 1);
}

inline void WriteAtomically(const fs::path& path, const std::string& text) {
    std::ofstream(path.string() + ".part") << text;
    fs::rename(path.string() + ".part", path);
}

// A run of the game and its restart, in two child processes against one stand-in backend: the first
// run on first(), the restart on copy(), which the test fills from the first run's folder in between.
// Both children are forked at once, before any thread of this process runs; each waits for the
// parent's word, and the backend starts with the first one's.
class RunAndRestart {
public:
    using Body = std::function<void(const fs::path& folder, const fs::path& marker)>;

    RunAndRestart(const fs::path& dir, const Body& run, const Body& restart, int firstStoreDelayMs = 20)
        : dir_(dir),
          first_([&] {
              UseBackendFrom(dir / "go1", firstStoreDelayMs);
              run(first(), dir / "ran");
          }),
          restart_([&] {
              UseBackendFrom(dir / "go2");
              restart(copy(), dir / "restarted");
          }) {}
    ~RunAndRestart() {
        if (backend_) {
            backend_->Stop();
        }
    }

    bool Started() const { return first_.Started() && restart_.Started(); }
    fs::path first() const { return dir_ / "first"; }
    fs::path copy() const { return dir_ / "copy"; }
    devbackend::DevBackend& backend() { return *backend_; }

    // Starts the backend and the first run; its marker once it wrote it (the run is killed then), or
    // nullopt with the reason.
    std::optional<std::string> RunFirst(std::string& why) {
        devbackend::DevBackend::Options options;
        options.signingKey = kSigningKey;
        backend_ = std::make_unique<devbackend::DevBackend>(options);
        if (backend_->Start() <= 0) {
            why = "the backend did not start";
            return std::nullopt;
        }
        return Go(first_, "go1", "ran", why);
    }
    std::optional<std::string> RunRestart(std::string& why) { return Go(restart_, "go2", "restarted", why); }

private:
    std::optional<std::string> Go(ChildProcess& child, const char* go, const char* marker, std::string& why) {
        WriteAtomically(dir_ / go, backend_->Url());
        auto report = child.WaitForMarker(dir_ / marker, 150, why);
        child.Kill();
        return report;
    }

    fs::path dir_;
    ChildProcess first_;
    ChildProcess restart_;
    std::unique_ptr<devbackend::DevBackend> backend_;
};

}  // namespace app_test
