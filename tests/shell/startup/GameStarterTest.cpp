/*
 * Runs the game's start-up from the loading scene to the main scene and checks which path it takes
 * for new, returning, recovered and restarted players. Stored data and the fake account decide the
 * path, the test raises login results through the notification center, and stepped frames carry
 * the scene loads and the splash forward. The outcome is read from the count of main scene builds,
 * the count of logins, the session flags and the splash. Much of that state sits in static
 * services shared by the whole process, so the fixture resets it before each test and cleans up
 * after it.
 */
#include "game/shell/startup/GameStarter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/serial/Value.h"
#include "game/content/scenes/LoadingScreenScene.h"
#include "game/content/shell/SceneLoadingTemplate.h"
#include "game/framework/Constants.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/datastore/IDataService.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/net/BackendAccount.h"
#include "game/framework/net/CommandReply.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/account/EssentialDataHelper.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/events/NotificationCenter.h"
#include "game/shell/lifecycle/VellGameApplicationContext.h"
#include "game/shell/scenes/SceneLoading.h"
#include "game/shell/scenes/SceneManager.h"
#include "game/shell/scenes/SplashImageLoader.h"
#include "game/shell/startup/GameStarterHelper.h"
#include "game/shell/startup/LoadingScreen.h"
#include "tests/framework/log/LogTestSupport.h"
#include "tests/shell/ReportsLoaded.h"
#include "tests/support/DialogTestTools.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

using namespace game;

namespace {

// The account service as the start-up sees it: a stored id or none, and the logins asked for. The
// test raises the login result itself.
class FakeAccount final : public IBackendAccount {
public:
    bool IsSornLoggedIn() const override { return false; }
    int GetUserId() const override { return userId; }
    std::string GetToken() const override { return {}; }
    // Counts the request and raises no result, so a start-up that waits for one keeps waiting
    // until the test triggers it.
    void SornLogin(bool, bool) override { ++logins; }
    void SornLogout() override {}

    // A test that plays a returning player sets an id here before Launch; 0 leaves the account
    // without one.
    int userId = 0;
    int logins = 0;
};

using shell_tests::ReportsLoaded;

// Gives each test empty storage in a temporary folder, a fake account and an engine with the
// loading scene and a tiny main scene registered. Tests put their stored values in place first and
// call Launch after that, because the start-up reads them as it runs.
class GameStarterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folders are set before the store is used, so that the data written and wiped by the
        // test belongs to its temporary directory.
        Constants::SetPersistentDataPath(dir.path().string());
        Constants::SimulationModeIsActive = true;
        LogManager::SetDataFolder(dir.path());
        StoredPrefs::Open(dir.path());
        DataService::StartNewRun();
        Store().RemoveAllData();
        GameStarterHelper::Bind();
        // Has to follow Bind, because it reaches the start-up helper through the locator.
        ResetRun();
        BackendAccount::Bind([this] { return &account; });

        auto& e = frames.engine();
        e.GetSystem<engine::Renderer>().SetScreenSize(720, 1280);
        LoadingScreenScene::Register(e);
        e.RegisterScene("MainScene", [this](engine::Scene&) {
            // Counting inside the scene's build function shows how often the scene was really
            // loaded, which is how the tests detect a second load.
            ++mainSceneBuilds;
            engine::GameObject::Create("Map")->AddComponent<ReportsLoaded>();
        });
    }
    void TearDown() override {
        // The helper outlives the fixture, so the starter it holds is let go here, while the
        // engine and the account still exist. The account provider is unbound next for the same
        // reason: it captures this fixture.
        HelperLocator::GameStarterHelper()._gameStarter.reset();
        BackendAccount::Bind(nullptr);
        Store().RemoveAllData();
        DataService::StartNewRun();
        StoredPrefs::Close();
        LogManager::Shutdown();
        LogManager::SetLogToConsole(false);
        // The tuning values are static and SetABConfig writes to some of them. The tests that
        // expect a default, such as 1800 seconds for a refill, depend on their being put back.
        Constants::PriceAbType = 0;
        Constants::TimeInSecondsForLive = 1800;
        Constants::OneDollarDisabledAB = 0;
        Constants::MaximumLives = 5;
    }
    static IDataService& Store() { return Services::GetDataService(); }
    // Puts the shared session and scene state back to that of a freshly started process. Without
    // it a NewComer flag or a current scene left by one test would steer the start-up of the next.
    static void ResetRun() {
        SessionDataHelper& session = HelperLocator::SessionDataHelper();
        session.IsFirstTimeSaveCalled = false;
        session.NewComer = false;
        session.JumpFromLevel1ToLevel2 = false;
        session.DidLostProgress = false;
        session.FocusSessionId = 0;
        HelperLocator::GameStarterHelper()._gameStarter.reset();
        SceneManager::LoadingSceneScript.reset();
        SceneManager::CurrentSceneName = SceneName::InitialLoading;
        SceneManager::OldSceneName = SceneName::InitialLoading;
        SceneLoading::SceneLoaded = true;
        ReportsLoaded::framesToBuild = 10;
    }
    // Eight frames let the start-up make its decisions and ask for the login. Going on to the main
    // scene takes further frames, which the tests step themselves.
    void Launch() {
        frames.engine().LoadScene(LoadingScreenScene::kName);
        frames.Steps(8);
    }
    std::shared_ptr<GameStarter> Starter() { return HelperLocator::GameStarterHelper()._gameStarter; }
    // False also when there is no scene loading script at all, so a test that expects the splash
    // to be down does not need one to exist.
    bool SplashUp() const {
        SceneLoading* loading = SceneManager::LoadingSceneScript.get();
        return loading && loading->SplashImageLoaderScript->gameObject()->activeSelf();
    }
    // A missing value and one of another type both read as false. A test that must tell a stored
    // false from no value at all has to read the store itself.
    bool StoredBool(DataStoreKey key) {
        const engine::nrbf::Value v = Store().GetValue(key);
        return v.AsBoolean() && *v.AsBoolean();
    }

    // Declared first and so destroyed last among these members: the folder outlasts the engine and
    // the log capture that may still use it.
    testing_support::TempDir dir;
    log_test::ConsoleCapture console;
    testing_support::FrameStepper frames;
    FakeAccount account;
    int mainSceneBuilds = 0;
};

TEST(GameStarterHelperTest, TheLocatorHoldsOneStartUpServiceThatDoesNothingUntilTheFirstSceneStartsIt) {
    GameStarterHelper::Bind();
    GameStarterHelper& helper = HelperLocator::GameStarterHelper();
    EXPECT_EQ(&helper, &HelperLocator::GameStarterHelper());
    // Binding creates the helper but no starter; that one appears only once a start has been asked
    // for.
    EXPECT_EQ(helper._gameStarter, nullptr);
}

TEST_F(GameStarterTest, ANewPlayerGoesToTheMainSceneWithoutWaitingForTheRegistration) {
    Launch();
    ASSERT_NE(Starter(), nullptr);
    // A login is requested for the new player as well, but no result has been raised yet when the
    // next scene is already triggered below.
    EXPECT_EQ(account.logins, 1);
    EXPECT_TRUE(StoredBool(DataStoreKey::FirstPlayFlag));
    EXPECT_EQ(HelperLocator::EssentialDataHelper().GetMaxLevel(), 1);
    EXPECT_TRUE(HelperLocator::SessionDataHelper().NewComer);
    EXPECT_TRUE(HelperLocator::SessionDataHelper().JumpFromLevel1ToLevel2);
    EXPECT_TRUE(Starter()->loadNextSceneTriggered());

    // The device settings of the first start.
    auto& app = engine::Application::Get();
    EXPECT_EQ(app.sleepTimeout, engine::Application::SystemSetting);
    EXPECT_EQ(app.targetFrameRate, 60);
    EXPECT_EQ(app.vSyncCount, 0);
    EXPECT_FALSE(engine::Input::Get().multiTouchEnabled());

    // The splash stays while the scene builds; the first save waits for it to hide.
    frames.Steps(10);
    // The scene has been built once by now, yet the splash is still up and the first save has not
    // been made. Both change during the following second, which pins the order: build, hide the
    // splash, save.
    EXPECT_EQ(mainSceneBuilds, 1);
    EXPECT_TRUE(SplashUp());
    EXPECT_FALSE(HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled);
    frames.Run(1.0);
    EXPECT_FALSE(SplashUp());
    EXPECT_TRUE(HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled);

    // The context lives on in the main scene; the first scene's screen is gone.
    engine::GameObject* context = engine::GameObject::Find(LoadingScreen::kAppContextName);
    ASSERT_NE(context, nullptr);
    EXPECT_NE(context->GetComponent<VellGameApplicationContext>(), nullptr);
    EXPECT_EQ(frames.engine().FindObjectOfType<LoadingScreen>(), nullptr);

    // The registration result that comes later does not load the scene again.
    HelperLocator::GetNotificationCenter().TriggerSornLoginFinished(true);
    frames.Run(1.0);
    EXPECT_EQ(mainSceneBuilds, 1);
}

TEST_F(GameStarterTest, AReturningPlayerWaitsForTheFirstLoginResultOnly) {
    // A first-play flag of false together with an account id makes this a returning player, whose
    // start-up holds the main scene back until a login result comes.
    Store().SetValue(DataStoreKey::FirstPlayFlag, false);
    account.userId = 42;
    Launch();
    EXPECT_FALSE(HelperLocator::SessionDataHelper().NewComer);
    EXPECT_FALSE(StoredBool(DataStoreKey::FirstPlayFlag));
    frames.Run(1.0);
    EXPECT_EQ(mainSceneBuilds, 0);
    EXPECT_FALSE(Starter()->loadNextSceneTriggered());

    // The first result is enough even though it carries false, and the second must not load the
    // scene again, hence a single build.
    HelperLocator::GetNotificationCenter().TriggerSornLoginFinished(false);
    HelperLocator::GetNotificationCenter().TriggerSornLoginFinished(true);
    frames.Run(1.0);
    EXPECT_EQ(mainSceneBuilds, 1);
    EXPECT_EQ(SceneManager::CurrentSceneName, SceneName::MainScene);
}

TEST_F(GameStarterTest, DataOfADeveloperBuildStopsOnTheSplashWithARestartNotice) {
    Store().SetValue(DataStoreKey::Version, "1");
    Store().SetValue(DataStoreKey::DevMode, true);
    // A drawing surface is needed for the picture kept below, and its 405x720 is the 9:16 shape
    // that the width check further down assumes.
    ASSERT_TRUE(frames.engine().GetSystem<engine::Renderer>().CreateHeadless(405, 720));
    Launch();
    // Twenty seconds without a login or a main scene show that the start-up has stopped for good
    // and is not merely slow.
    frames.Run(20.0);
    testing_support::KeepShot(frames.engine().GetSystem<engine::Renderer>(), "restart_notice");
    EXPECT_EQ(account.logins, 0);
    EXPECT_EQ(mainSceneBuilds, 0);
    EXPECT_TRUE(SplashUp());
    SplashImageLoader* splash = SceneManager::LoadingSceneScript->SplashImageLoaderScript.get();
    EXPECT_FALSE(splash->LoadingGO->activeSelf());
    ASSERT_TRUE(splash->RefreshingProgressGO->gameObject()->activeSelf());
    EXPECT_NE(splash->RefreshingProgressGO->text().find("restart"), std::string::npos);
    // It wraps inside the splash camera's view of an upright screen instead of running off both edges.
    const engine::TextMesh& notice = *splash->RefreshingProgressGO;
    // The camera size is half the view's height, so twice the size times 9 / 16 is the width in
    // view. The text's own width is multiplied by its world scale before the two are compared.
    const float viewWidth = 2.f * game::SceneLoadingTemplate::kCameraSize * 9.f / 16.f;
    EXPECT_GT(notice.width(), 0.f);
    EXPECT_LT(notice.width() * notice.transform()->lossyScale().x, viewWidth);
}

TEST_F(GameStarterTest, ProgressKeptInThePreferenceMirrorIsRecovered) {
    // Only the mirror receives an account here; the main store was wiped in SetUp and the fake
    // account has no id. The 55 found after the launch must therefore have come from the mirror.
    HelperLocator::EssentialDataHelper().SetUserId(55);
    HelperLocator::EssentialDataHelper().SetUserToken("kept-token");
    Launch();
    EXPECT_EQ(HelperLocator::UserAccountHelper().GetUserId(), 55);
    EXPECT_TRUE(HelperLocator::SessionDataHelper().DidLostProgress);
    EXPECT_FALSE(HelperLocator::SessionDataHelper().NewComer);
    // Read directly and not through StoredBool, which would also give false for a missing flag:
    // the recovery has to have stored one.
    const engine::nrbf::Value flag = Store().GetValue(DataStoreKey::FirstPlayFlag);
    ASSERT_NE(flag.AsBoolean(), nullptr);
    EXPECT_FALSE(*flag.AsBoolean());
}

TEST_F(GameStarterTest, LoadNextSceneRunsOnce) {
    Store().SetValue(DataStoreKey::FirstPlayFlag, false);
    account.userId = 7;
    Launch();
    // No login result has come, so the start-up is still waiting and these two direct calls are
    // what trigger the load. The second must do nothing.
    Starter()->LoadNextScene();
    Starter()->LoadNextScene();
    frames.Run(1.0);
    EXPECT_EQ(mainSceneBuilds, 1);
}

TEST_F(GameStarterTest, ARefreshOfTheProgressRestartsThroughTheProgressSplash) {
    Store().SetValue(DataStoreKey::FirstPlayFlag, false);
    account.userId = 42;
    Launch();
    HelperLocator::GetNotificationCenter().TriggerSornLoginFinished(false);
    frames.Run(1.0);
    ASSERT_EQ(mainSceneBuilds, 1);

    // The reply names user 99 while the fake account holds 42, so the 99 found later can only come
    // from this reply.
    const CommandReply reply(engine::Json::parse(
        R"({"success": true, "id": 0, "result": {"token": "t99", "user": {"id": 99, "crm_id": "c99"}}})"));
    HelperLocator::GameStarterHelper().StartGameFromRefreshProgress(reply, RefreshingType::Cloud);
    frames.Steps(3);
    EXPECT_EQ(HelperLocator::GameStarterHelper().GetGameStarterType(), GameStarterType::RefreshingProgress);
    EXPECT_EQ(SceneManager::LoadingSceneScript->State, TransitionState::ProgressSplash);
    frames.Run(1.0);
    // The local data made way for the backend's: the account mirror holds the reply's id.
    EXPECT_EQ(HelperLocator::EssentialDataHelper().GetUserId(), 99);
    // The flag was stored as false before the restart and is true afterwards, yet NewComer stays
    // false: a refreshed player is not taken for a new one.
    EXPECT_TRUE(StoredBool(DataStoreKey::FirstPlayFlag));
    EXPECT_FALSE(HelperLocator::SessionDataHelper().NewComer);
    // One login from the first launch and one from the restart. The result raised next answers the
    // second and leads to the second build of the main scene.
    EXPECT_EQ(account.logins, 2);

    HelperLocator::GetNotificationCenter().TriggerSornLoginFinished(false);
    frames.Run(1.5);
    EXPECT_EQ(mainSceneBuilds, 2);
    EXPECT_EQ(SceneManager::CurrentSceneName, SceneName::MainScene);
    EXPECT_FALSE(SplashUp());
}

TEST_F(GameStarterTest, AClockCheatRestartShowsItsNoticeInTheMainScene) {
    // Not on the first scene.
    HelperLocator::GameStarterHelper().StarGameFromTimeCheat();
    EXPECT_EQ(HelperLocator::GameStarterHelper()._gameStarter, nullptr);

    Store().SetValue(DataStoreKey::FirstPlayFlag, false);
    account.userId = 42;
    Launch();
    HelperLocator::GetNotificationCenter().TriggerSornLoginFinished(false);
    frames.Run(1.0);
    // Now called from the main scene, where it does restart. No login result is raised after it
    // and the login count stays at 1, so this kind of restart goes back to the main scene without
    // a new login.
    HelperLocator::GameStarterHelper().StarGameFromTimeCheat();
    frames.Run(2.0);
    EXPECT_EQ(HelperLocator::GameStarterHelper().GetGameStarterType(), GameStarterType::TimeCheat);
    EXPECT_TRUE(HelperLocator::SessionDataHelper().ShowTimeCheatDialog);
    EXPECT_EQ(mainSceneBuilds, 2);
    EXPECT_EQ(account.logins, 1);
    EXPECT_FALSE(SplashUp());
}

struct AbCase {
    const char* name;
    int price, refill, oneDollar;        // stored values
    int wantPrice, wantRefill, wantOne;  // what the tuning table holds after
};

class AbConfigTest : public GameStarterTest, public ::testing::WithParamInterface<AbCase> {};

// Calls SetABConfig on a starter of its own, without launching the game, so the stored values are
// the only input.
TEST_P(AbConfigTest, TestGroupValuesAreCopiedOnlyWhenUsable) {
    const AbCase& c = GetParam();
    Store().SetValue(DataStoreKey::PriceTypeAB, c.price);
    Store().SetValue(DataStoreKey::RefillTimeAB, c.refill);
    Store().SetValue(DataStoreKey::OneDollarPackageDisabled, c.oneDollar);
    GameStarter starter(GameStarterType::Initial, RefreshingType::None);
    starter.SetABConfig();
    EXPECT_EQ(Constants::PriceAbType, c.wantPrice);
    EXPECT_EQ(Constants::TimeInSecondsForLive, c.wantRefill);
    EXPECT_EQ(Constants::OneDollarDisabledAB, c.wantOne);
}

// A refill time has to be above 0, and the two flags have to be 0 or 1 to be taken over. Each
// value is judged by itself: NegativeRefill keeps the default 1800 in place of -60 but still takes
// the price of 1, and FlagsOutOfRange ends with both flags at 0 but takes 1200. The names become
// part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Values, AbConfigTest,
                         ::testing::Values(AbCase{"Usable", 1, 900, 1, 1, 900, 1},
                                           AbCase{"ZeroRefill", 0, 0, 0, 0, 1800, 0},
                                           AbCase{"NegativeRefill", 1, -60, 0, 1, 1800, 0},
                                           AbCase{"FlagsOutOfRange", 2, 1200, -1, 0, 1200, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The store is empty here, so a missing value must be passed over like an unusable one and leave
// the defaults standing.
TEST_F(GameStarterTest, NoStoredTestValuesKeepTheDefaults) {
    GameStarter starter(GameStarterType::Initial, RefreshingType::None);
    starter.SetABConfig();
    EXPECT_EQ(Constants::TimeInSecondsForLive, 1800);
    EXPECT_EQ(Constants::PriceAbType, 0);
}

}  // namespace
