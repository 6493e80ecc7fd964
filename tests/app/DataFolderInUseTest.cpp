// Two starts of the game on one data folder: the second is refused with a clear reason and leaves the
// first one's files alone, its in-flight temporary files above all; once the first is killed with
// SIGKILL the next start goes ahead and sweeps what the killed run left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/AppOptions.h"
#include "app/Bootstrap.h"
#include "engine/resources/Resources.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "tests/app/AppChild.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

namespace app_test {
namespace {

void StartAndRunOn(const fs::path& folder, const fs::path& marker) {
    setenv("KORVANE_NETWORKOFFLINE", "true", 1);
    AppRun run(folder);
    run.RunUntil([] { return game::HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled; }, 30.0,
                 "start-up");
    run.MarkAndRunOn(marker, std::to_string(getpid()));
}

TEST(DataFolderInUseTest, ASecondStartIsRefusedAndAKilledFirstOneBlocksNothing) {
    testing_support::TempDir dir;
    const fs::path folder = dir / "data";
    // Both children are made before any thread of this process runs.
    ChildProcess first([&] { StartAndRunOn(folder, dir / "first"); });
    ChildProcess next([&] {
        for (int i = 0; i < 12000 && !fs::exists(dir / "go"); ++i) {
            usleep(10000);
        }
        StartAndRunOn(folder, dir / "next");
    });
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(next.Started());
    std::string why;
    const auto firstPid = first.WaitForMarker(dir / "first", 60, why);
    ASSERT_TRUE(firstPid) << why;
    // A write of the running game, caught half-way.
    const fs::path inFlight = folder / ".persist.dat.tmp-Ab12Cd";
    std::ofstream(inFlight) << "half";

    {
        testing_support::FrameStepper frames;
        AppOptions options;
        options.headless = true;
        options.dataDir = folder.string();
        options.assetsDir = engine::Resources::DefaultAssetsRoot().string();
        Bootstrap second;
        std::string error;
        EXPECT_FALSE(second.Start(options, frames.engine(), error));
        EXPECT_NE(error.find("already running"), std::string::npos) << error;
        EXPECT_NE(error.find("process " + *firstPid), std::string::npos) << error;
        EXPECT_TRUE(fs::exists(inFlight));
    }

    first.Kill();
    std::ofstream(dir / "go") << "go";
    ASSERT_TRUE(next.WaitForMarker(dir / "next", 60, why)) << why;
    next.Kill();
    EXPECT_FALSE(fs::exists(inFlight));
}

}  // namespace
}  // namespace app_test
