// The start-up sequence against the stand-in backend: the first scene, the login or registration,
// the start-up batch and the main scene, on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/content/scenes/LoadingScreenScene.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/datastore/Services.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/account/EssentialDataHelper.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/store/CoinStoreHelper.h"
#include "game/shell/scenes/SceneLoading.h"
#include "game/shell/scenes/SceneManager.h"
#include "game/shell/startup/GameStarter.h"
#include "game/shell/startup/GameStarterHelper.h"
#include "tests/integration/BackendFixture.h"

namespace integration {
namespace {

using game::HelperLocator;
using game::SceneLoading;

// Runs the start-up sequence with an empty scene registered as "MainScene". Its builder notes how
// often it ran and how many batches the backend had seen by then, which lets the tests tell the
// order of scene and batch.
class StartupFixture : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        game::GameStarterHelper::Bind();
        auto& e = frames_.engine();
        e.GetSystem<engine::Renderer>().SetScreenSize(720, 1280);
        game::LoadingScreenScene::Register(e);
        // Sampling the count inside the builder fixes it at the moment of loading: 0 means the
        // scene came before the batch, 1 means after it. The scene has no content, so the builder
        // sets SceneLoaded itself.
        e.RegisterScene("MainScene", [this](engine::Scene&) {
            mainSceneAtBatch_ = BatchesSeen();
            ++mainSceneBuilds_;
            SceneLoading::SceneLoaded = true;
        });
    }
    // Start-up batches the stand-in received so far.
    int BatchesSeen() const {
        // get_client_versions occurs once in a start-up batch, so counting it counts batches.
        const auto seen = backend_.CommandsSeen();
        return static_cast<int>(std::count(seen.begin(), seen.end(), std::string("get_client_versions")));
    }
    void Launch() { frames_.engine().LoadScene(game::LoadingScreenScene::kName); }
    // The first-time save flag serves as the sign that the start has run through.
    bool Started() const { return HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled; }

    int mainSceneBuilds_ = 0;
    // -1 means the scene was never built, which 0 could not express.
    int mainSceneAtBatch_ = -1;
};

// There is no Register() call here, so the start itself has to create the account.
TEST_F(StartupFixture, AFirstInstallOnlineRegistersAndSendsTheBatchWhileTheMainSceneLoads) {
    Launch();
    ASSERT_TRUE(StepUntil([this] { return BatchesSeen() == 1 && Started(); }));
    EXPECT_EQ(mainSceneBuilds_, 1);
    // The main scene did not wait for the registration.
    EXPECT_EQ(mainSceneAtBatch_, 0);
    EXPECT_EQ(backend_.UserCount(), 1);
    EXPECT_GT(HelperLocator::UserAccountHelper().GetUserId(), 0);
    EXPECT_TRUE(HelperLocator::SessionDataHelper().NewComer);
    const auto seen = backend_.CommandsSeen();
    // Takes only the last six commands, so those sent before the batch don't matter. The
    // comparison also fixes the order inside the batch.
    const std::vector<std::string> batch(seen.end() - 6, seen.end());
    EXPECT_EQ(batch,
              (std::vector<std::string>{"synchronize_progress", "sync_inventory", "get_and_products",
                                        "get_client_versions", "get_server_time", "get_global_leaderboard"}));
}

// An account and a cleared first-play flag make this a returning player. The scene then sees one
// batch, where a first install sees none.
TEST_F(StartupFixture, AReturningPlayerLoadsTheMainSceneAfterTheBatch) {
    Register();
    game::Services::GetDataService().SetValue(game::DataStoreKey::FirstPlayFlag, false);
    Launch();
    ASSERT_TRUE(StepUntil([this] { return Started(); }));
    EXPECT_EQ(mainSceneBuilds_, 1);
    EXPECT_EQ(mainSceneAtBatch_, 1);
    EXPECT_FALSE(HelperLocator::SessionDataHelper().NewComer);
}

TEST_F(StartupFixture, WithTheBackendDownTheGameStartsAllTheSame) {
    Register();
    // Stopped only after registering, so the account exists and just the start's own requests
    // fail.
    backend_.Stop();
    Launch();
    ASSERT_TRUE(StepUntil([this] { return Started(); }));
    EXPECT_EQ(mainSceneBuilds_, 1);
    EXPECT_EQ(game::SceneManager::CurrentSceneName, game::SceneName::MainScene);
}

TEST_F(StartupFixture, ALevelRunLoadsTheStoredAccountAndSavesFromTheStart) {
    Register();
    auto& account = HelperLocator::UserAccountHelper();
    const int id = account.GetUserId();
    // Saved before the fields below are wiped, since StartWithoutSequence() has to bring the same
    // id back from storage.
    account.SaveBackendData(true);
    // What a run that skips the sequence holds before it: no id in memory, none in the mirror.
    account.SornLogout();
    account.SetUserId(0);
    account.SetToken("");
    HelperLocator::EssentialDataHelper().SetUserId(0);
    game::GameStarter::StartWithoutSequence();
    EXPECT_EQ(account.GetUserId(), id);
    EXPECT_TRUE(Started());
    account.SornLogin(false, false);
    ASSERT_TRUE(StepUntil([this] { return loginEvents_ == 2; }));
    EXPECT_TRUE(lastLogin_);
    // Still one user: the login used the restored account and did not register another.
    EXPECT_EQ(backend_.UserCount(), 1);
}

// The level run comes first and nothing is registered, so it alone must keep the later launch from
// counting as a newcomer's.
TEST_F(StartupFixture, AFolderFirstPlayedByALevelRunIsNotANewPlayerAtTheNextStart) {
    game::GameStarter::StartWithoutSequence();
    Launch();
    ASSERT_TRUE(StepUntil([this] { return mainSceneBuilds_ == 1; }));
    EXPECT_FALSE(HelperLocator::SessionDataHelper().NewComer);
}

TEST_F(StartupFixture, ALevelRunCreditsAPurchase) {
    Register();
    auto& store = HelperLocator::CoinStoreHelper();
    // Emptied first, so the readiness asserted below comes from StartWithoutSequence().
    store.Reset();
    game::GameStarter::StartWithoutSequence();
    ASSERT_TRUE(store.IsStoreReady());
    auto& inventory = HelperLocator::InventoryHelper();
    const int before = inventory.GetBalance();
    HelperLocator::GetNotificationCenter().TriggerPurchaseCompleted("com.lumarest.zentrix.coins.999", "shop");
    // Only the difference counts: a balance of 200 would have to become 1200.
    EXPECT_EQ(inventory.GetBalance(), before + 1000);
}

}  // namespace
}  // namespace integration
