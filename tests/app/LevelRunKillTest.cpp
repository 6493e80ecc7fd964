// A run that starts straight on a level (--level N), killed with SIGKILL after a win: the progress is on
// disk, and neither the run nor an earlier one killed mid-write left a temporary file behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/framework/Constants.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/level/board/BoardManager.h"
#include "game/services/ServiceBindings.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "tests/app/AppChild.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

namespace app_test {
namespace {

bool BoardBuilt() {
    return game::BoardManager::Instance() && !game::BoardManager::Instance()->Blocks().empty();
}

TEST(LevelRunKillTest, AWonLevelOfALevelRunSurvivesAKillAndNothingIsLeftBehind) {
    testing_support::TempDir dir;
    const fs::path folder = dir / "data";
    const fs::path marker = dir / "won";
    // What an earlier run killed in the middle of its writes left: this run's start sweeps it.
    fs::create_directories(folder);
    for (const char* stale :
         {".prefs.json.tmp-AbC123", "..write-check.tmp-x1y2z3", ".notifications.json.tmp-000000"}) {
        std::ofstream(folder / stale) << "half";
    }
    ChildProcess child([&] {
        setenv("KORVANE_NETWORKOFFLINE", "true", 1);
        AppRun run(folder, 1);
        run.RunUntil(BoardBuilt, 10.0, "the level did not open");
        game::BoardManager::Instance()->OnGameResult.Invoke(true, 3);
        run.Run(3.0);
        run.RunUntilSaved();
        run.MarkAndRunOn(marker, "won");
    });
    ASSERT_TRUE(child.Started());
    std::string why;
    ASSERT_TRUE(child.WaitForMarker(marker, 60, why)) << why;
    child.Kill();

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
}  // namespace app_test
