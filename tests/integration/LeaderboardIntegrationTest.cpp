#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/content/shell/AlertViewTemplate.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/content/shell/DialogStage.h"
#include "game/content/windows/PlayerDialogTemplates.h"
#include "game/framework/animation/AnimationQueueManager.h"
#include "game/meta/leaderboard/LeaderboardDialog.h"
#include "game/meta/leaderboard/LeaderboardPanel.h"
#include "game/services/HelperLocator.h"
#include "game/shell/dialogs/DialogManager.h"
#include "tests/integration/BackendFixture.h"
#include "tests/support/DialogTestTools.h"

namespace integration {
namespace {

// Adds a dialog layer to the backend fixture. The manager is null until OpenLayer has loaded the
// scene, so that call must come before any use of it.
class LeaderboardIntegrationTest : public BackendFixture {
protected:
    void OpenLayer() {
        auto& e = frames_.engine();
        std::string error;
        ASSERT_TRUE(e.GetSystem<engine::Renderer>().CreateHeadless(720, 1280, &error)) << error;
        game::AlertViewTemplate::Register(e);
        game::DialogLayerTemplate::Register(e);
        game::PlayerDialogTemplates::Register(e);
        // The builder runs when the scene loads, not here, so it captures the fixture, whose
        // frames_ member gives access to the engine.
        e.RegisterScene("Leaderboard", [this, &e](engine::Scene&) {
            const game::DialogStage stage = game::DialogStage::Build(e);
            stage.ClearWith(engine::Color::black());
            manager = stage.manager;
        });
        e.LoadScene("Leaderboard");
        frames_.Run(0.1);
    }
    game::DialogManager* manager = nullptr;
};

TEST_F(LeaderboardIntegrationTest, TheViewShowsTheStandInBackendsRowsWithThePlayersOwn) {
    Register();
    OpenLayer();
    manager->ShowLeaderboardDialog();
    frames_.Run(0.6);
    auto* d = dynamic_cast<game::LeaderboardDialog*>(manager->ActiveDialog());
    ASSERT_NE(d, nullptr);
    game::LeaderboardPanel* panel = d->GlobalPanel.get();
    ASSERT_NE(panel, nullptr);
    // The rows come over a real socket, so this waits with StepUntil, which gives the sockets time
    // between frames. The short run after it lets the row views catch up.
    ASSERT_TRUE(StepUntil([&] { return !panel->Users.empty(); }));
    frames_.Run(0.2);
    EXPECT_EQ(static_cast<int>(panel->Users.size()), backend_.UserCount());
    const int me = game::HelperLocator::UserAccountHelper().GetUserId();
    // The only registered user is the player, so the first row must be their own, highlighted and
    // ranked 1.
    EXPECT_EQ(panel->Users.front().UserId, me);
    EXPECT_TRUE(panel->Users.front().IsMe());
    ASSERT_FALSE(panel->RowViews().empty());
    EXPECT_TRUE(panel->RowViews().front()->GreenFilter->activeSelf());
    EXPECT_TRUE(panel->MyRow->gameObject()->activeSelf());
    EXPECT_EQ(panel->MyRow->Rank->text(), "1");
    EXPECT_FALSE(panel->NoConnectionWarningGo->activeSelf());
    testing_support::KeepShot(frames_.engine().GetSystem<engine::Renderer>(), "leaderboard_backend");
}

}  // namespace
}  // namespace integration
