// A run that starts straight on a level (--level N), killed with SIGKILL after a win: the progress is on
// disk and the run left no temporary file behind. The run is the app's own composition in a child
// process; the parent reads the folder back with services of its own.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/AppOptions.h"
#include "app/AppScenes.h"
#include "app/Bootstrap.h"
#include "app/DeveloperTools.h"
#include "engine/time/Clock.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/framework/Constants.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/level/board/BoardManager.h"
#include "game/services/ServiceBindings.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The child: the app's start on level 1 with the network off, a win, three seconds of frames, then the
// marker; it goes on running until it is killed.
[[noreturn]] void RunLevelAndWin(const fs::path& folder, const fs::path& marker) {
    setenv("KORVANE_NETWORKOFFLINE", "true", 1);
    engine::ManualClock clock;
    engine::Engine engine(clock);
    AppOptions options;
    options.headless = true;
    options.level = 1;
    options.dataDir = folder.string();
    options.assetsDir = engine::Resources::DefaultAssetsRoot().string();
    Bootstrap bootstrap;
    std::string error;
    if (!bootstrap.Start(options, engine, error)) {
        std::fprintf(stderr, "start: %s\n", error.c_str());
        _exit(3);
    }
    engine.GetSystem<engine::Renderer>().SetScreenSize(405, 720);
    engine.GetSystem<engine::Input>();
    engine.GetSystem<engine::EventSystem>();
    DeveloperTools::Install();
    engine.LoadScene(AppScenes::Register(engine, options, error));
    auto step = [&] {
        clock.Advance(1.0 / 60.0);
        engine.StepFrame();
    };
    for (int i = 0; i < 600 && !(game::BoardManager::Instance() && !game::BoardManager::Instance()->Blocks().empty());
         ++i) {
        step();
    }
    if (!game::BoardManager::Instance() || game::BoardManager::Instance()->Blocks().empty()) {
        std::fprintf(stderr, "the level did not open\n");
        _exit(4);
    }
    game::BoardManager::Instance()->OnGameResult.Invoke(true, 3);
    for (int i = 0; i < 180; ++i) {
        step();
    }
    std::ofstream(marker) << "won";
    for (;;) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST(LevelRunKillTest, AWonLevelOfALevelRunSurvivesAKillAndNothingIsLeftBehind) {
    testing_support::TempDir dir;
    const fs::path folder = dir / "data";
    const fs::path marker = dir / "won";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RunLevelAndWin(folder, marker);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    bool exited = false;
    while (!fs::exists(marker) && std::chrono::steady_clock::now() < deadline) {
        if (waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!exited) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    ASSERT_FALSE(exited) << "the run ended by itself with " << WEXITSTATUS(status);
    ASSERT_TRUE(fs::exists(marker)) << "the run never won its level";

    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
    // A fresh set of services over the folder as the kill left it.
    testing_support::FrameStepper frames;
    game::Constants::SetPersistentDataPath(folder.string());
    game::StoredPrefs::Open(folder);
    game::ServiceBindings::Install();
    EXPECT_TRUE(game::UserLevelDataHelper::GetDataOfLevel(1).IsPassed);
    EXPECT_EQ(game::UserLevelDataHelper::GetDataOfLevel(1).StarsWon, 3);
    EXPECT_TRUE(game::UserLevelDataHelper::GetDataOfLevel(2).IsUnLocked);
    game::ServiceBindings::Uninstall();
    game::StoredPrefs::Close();
}

}  // namespace
