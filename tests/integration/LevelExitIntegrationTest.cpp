#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/content/scenes/MainScene.h"
#include "game/level/board/BoardManager.h"
#include "game/level/ui/CanvasManager.h"
#include "game/level/ui/LevelManager.h"
#include "game/services/data/GameResources.h"
#include "game/services/data/ILevelConfigHelper.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "tests/integration/BackendFixture.h"

namespace integration {
namespace {

// A level played on the main scene and left: the exit batch reaches the stand-in backend, and its
// reply marks the level's result synced.
class LevelExitIntegrationTest : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        game::GameResources::SetRoot(engine::Resources::DefaultAssetsRoot());
        game::LevelManager::BindLevelPlayHooks();
        auto& e = frames_.engine();
        e.GetSystem<engine::Renderer>().SetScreenSize(405, 720);
        game::MainScene::Register(e);
        e.LoadScene(game::MainScene::kName);
        frames_.Step();
    }
};

TEST_F(LevelExitIntegrationTest, AWonLevelIsSyncedThroughTheExitBatch) {
    Register();
    auto level = game::HelperLocator::LevelConfigHelper().ReadDefaultLevel(1);
    ASSERT_TRUE(level);
    game::LevelManager::Instance()->OpenPrelevelPopup(*level);
    game::BoardManager::Instance()->OnGameResult.Invoke(true, 3);
    ASSERT_FALSE(game::UserLevelDataHelper::GetDataOfLevel(1).IsSynced);
    // The won level goes home through its (missing) window's home button, which sends the batch.
    EXPECT_TRUE(StepUntil([] { return game::UserLevelDataHelper::GetDataOfLevel(1).IsSynced; }));
    EXPECT_TRUE(game::LevelManager::Instance()->CurrentCanvasManager->CurrentMainPage->activeSelf());
    EXPECT_EQ(game::UserLevelDataHelper::GetDataOfLevel(1).StarsWon, 3);
}

}  // namespace
}  // namespace integration
