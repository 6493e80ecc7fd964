// One scripted play through the real windows of the main scene, from the home screen and back, on the
// stand-ins and the manual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/content/framework/ToastMessageTemplate.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/content/windows/LevelWindowTemplates.h"
#include "game/level/windows/WindowContinue.h"
#include "game/level/windows/WindowLose.h"
#include "game/level/windows/WindowStart.h"
#include "game/level/windows/WindowWin.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/DialogTestTools.h"

namespace level_test {
namespace {

using namespace game;

class EndToEndPlayTest : public LevelFlowFixture {
protected:
    bool Draw() const override { return true; }
    void RegisterTemplates(engine::Engine& e) override {
        DialogLayerTemplate::Register(e);
        LevelWindowTemplates::Register(e);
        ToastMessageTemplate::Register(e);
    }
    // The dialog on screen now, as T (null when another kind or none), once its pop-up has settled.
    template <typename T>
    T* Showing() {
        frames.Run(0.8);
        DialogManager* dialogs = DialogManager::Instance.get();
        return dialogs ? dynamic_cast<T*>(dialogs->ActiveDialog()) : nullptr;
    }
    void Shot(const std::string& name) {
        testing_support::KeepShot(frames.engine().GetSystem<engine::Renderer>(), name);
    }
};

TEST_F(EndToEndPlayTest, HomePreLevelPlayWinHomeThenLoseGiveUpAndRetry) {
    ASSERT_TRUE(HomeShown());
    const int lives = LivesHelper::GetLifeCount();
    canvas().OnPlayLevelButtonPressed();
    auto* start = Showing<WindowStart>();
    ASSERT_NE(start, nullptr);
    Shot("e2e-prelevel");
    start->Play();
    frames.Run(0.8);
    ASSERT_TRUE(PlayPageShown());
    EXPECT_FALSE(board().Blocks().empty());
    EXPECT_EQ(LivesHelper::GetLifeCount(), lives - 1);

    board().OnGameResult.Invoke(true, 3);
    auto* win = Showing<WindowWin>();
    ASSERT_NE(win, nullptr);
    Shot("e2e-win");
    win->CancelClicked();
    frames.Run(1.0);
    EXPECT_TRUE(HomeShown());
    EXPECT_FALSE(PlayPageShown());
    EXPECT_TRUE(UserLevelDataHelper::GetDataOfLevel(1).IsPassed);
    EXPECT_EQ(LivesHelper::GetLifeCount(), lives);  // a win gives the life back

    // Level 2 lost: no revive, the lose window, and a retry plays it again.
    canvas().OnPlayLevelButtonPressed();
    start = Showing<WindowStart>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->data.LevelNo(), 2);
    start->Play();
    frames.Run(0.8);
    ASSERT_TRUE(PlayPageShown());
    board().OnGameResult.Invoke(false, 0);
    auto* revive = Showing<WindowContinue>();
    ASSERT_NE(revive, nullptr);
    revive->CancelClicked();
    auto* lose = Showing<WindowLose>();
    ASSERT_NE(lose, nullptr);
    Shot("e2e-lose");
    lose->Retry();
    frames.Run(0.8);
    EXPECT_TRUE(PlayPageShown());
    EXPECT_FALSE(board().Blocks().empty());
    EXPECT_EQ(LivesHelper::GetLifeCount(), lives - 2);
    EXPECT_EQ(Records("UMFinishLevel"), std::vector<std::string>{"0_1"});
    EXPECT_EQ(Records("UMFailLevel"), std::vector<std::string>{"0_2"});
    // The retry is a new attempt: its own start report.
    EXPECT_EQ(Records("UMStartLevel"), (std::vector<std::string>{"0_1", "0_2", "0_2"}));
}

}  // namespace
}  // namespace level_test
