/*
 * Runs scene changes through the loading screen and checks what the player sees meanwhile: the
 * start-up splash, the hint overlay, the progress splash and the notices. Each fixture test begins
 * with the static scene state reset, the loading scene built and its first splash running.
 * LoadLevel then requests a change, ReportsLoaded stands in for the new scene's own set-up and
 * reports ready after a set number of frames, and the completion callback runs once the splash or
 * overlay is done. The loading object outlives the scene changes, so the pointers to it stay valid
 * throughout a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/Reachability.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/content/shell/SceneLoadingTemplate.h"
#include "game/services/HelperLocator.h"
#include "game/services/events/NotificationCenter.h"
#include "game/shell/scenes/HintController.h"
#include "game/shell/scenes/HintType.h"
#include "game/shell/scenes/SceneLoading.h"
#include "game/shell/scenes/SceneLoadingBackground.h"
#include "game/shell/scenes/SceneManager.h"
#include "game/shell/scenes/SornFxColorChange.h"
#include "game/shell/scenes/SplashDialogManager.h"
#include "game/shell/scenes/SplashImageLoader.h"
#include "tests/shell/ReportsLoaded.h"
#include "tests/support/DialogTestTools.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/RecordingCrashReporter.h"

using namespace game;
using engine::GameObject;

namespace {

using shell_tests::ReportsLoaded;

class SceneSwitcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These are static and keep the values of the test before, so they are put back to the
        // start-up state before the loading scene is built.
        SceneManager::LoadingSceneScript.reset();
        SceneManager::CurrentSceneName = SceneName::InitialLoading;
        SceneManager::OldSceneName = SceneName::InitialLoading;
        SceneLoading::SceneLoaded = true;
        // How many frames a built scene takes to report ready. Tests that need a slow or silent
        // scene change it after SetUp.
        ReportsLoaded::framesToBuild = 10;
        auto& e = frames.engine();
        e.GetSystem<engine::Renderer>().SetScreenSize(720, 1280);
        SceneLoadingTemplate::Register(e);
        e.RegisterScene("LoadingScreenScene", [](engine::Scene&) {
            engine::Engine::Get().Instantiate(SceneLoadingTemplate::kName);
        });
        auto built = [](engine::Scene&) { GameObject::Create("Builder")->AddComponent<ReportsLoaded>(); };
        e.RegisterScene("MainScene", built);
        e.RegisterScene("GamePlayScene", built);
        // An empty scene with no builder in it, so nothing there reports ready.
        e.RegisterScene("RefreshingProgress", [](engine::Scene&) {});
        // The scene is built within this call: its script is read on the next line without a frame
        // in between.
        e.LoadScene("LoadingScreenScene");
        loading = SceneManager::LoadingSceneScript.get();
        ASSERT_NE(loading, nullptr);
        splash = loading->SplashImageLoaderScript.get();
        // Started by hand, which puts the screen in the InitialSplash state that the tests begin
        // from.
        loading->StartCoroutine(loading->ShowInitialSplash());
        frames.Step();
    }
    void LoadMain() {
        SceneManager::LoadLevel(SceneName::MainScene, nullptr, [this] { ++completions; });
    }
    float PictureAlpha() const { return splash->SplashImage->color().a; }
    // The splash is visible only with both its object active and the loading camera on, so both
    // are checked.
    bool SplashUp() const {
        return splash->gameObject()->activeSelf() && loading->SceneLoadingCamera->enabled();
    }

    testing_support::FrameStepper frames;
    SceneLoading* loading = nullptr;
    SplashImageLoader* splash = nullptr;
    int completions = 0;
};

TEST_F(SceneSwitcherTest, StartUpKeepsTheSplashUntilTheMainSceneIsBuilt) {
    EXPECT_EQ(loading->State, TransitionState::InitialSplash);
    LoadMain();
    // The names and flags change inside LoadLevel itself, before any frame runs.
    EXPECT_TRUE(SceneManager::IsSceneLoading());
    EXPECT_FALSE(SceneLoading::SceneLoaded);
    EXPECT_EQ(SceneManager::OldSceneName, SceneName::InitialLoading);
    EXPECT_EQ(SceneManager::CurrentSceneName, SceneName::MainScene);

    // The splash is already up: it does not fade in again, and stays while the scene builds.
    float lowest = 1.f;
    int waited = 0;
    // The limit of 100 frames ends the loop if the scene never reports; the build needs ten.
    while (!SceneLoading::SceneLoaded && waited < 100) {
        frames.Step();
        ++waited;
        lowest = std::min(lowest, PictureAlpha());
        ASSERT_TRUE(SplashUp());
    }
    EXPECT_GE(waited, 10);
    EXPECT_EQ(lowest, 1.f);
    // The scene is ready, but completion waits until the splash has faded out.
    EXPECT_EQ(completions, 0);

    // Caught in the middle of the fade; after 0.45 seconds in all it has ended.
    frames.Run(0.15);
    EXPECT_LT(PictureAlpha(), 1.f);
    EXPECT_GT(PictureAlpha(), 0.f);
    frames.Run(0.3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(SplashUp());
    EXPECT_EQ(loading->State, TransitionState::None);
    EXPECT_FALSE(SceneManager::IsSceneLoading());
    EXPECT_EQ(splash->SplashImage->sprite(), nullptr);
    // The loading object is still found by its tag after the scene change, so it was kept and not
    // rebuilt.
    EXPECT_EQ(GameObject::FindWithTag(SceneLoading::kTag), loading->gameObject());
    // A returning player's splash picture gives its pixels back; a later splash paints it again.
    auto picture =
        frames.engine().GetSystem<engine::SpriteRegistry>().Get(SplashImageLoader::kPortraitPicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->texture()->painted());
    // The texture was not painted a moment ago, yet the pixel read back is opaque: it is painted
    // again on demand.
    EXPECT_EQ(picture->texture()->GetPixel(0, 0).a, 1.f);
}

TEST_F(SceneSwitcherTest, ASecondRequestDuringAChangeIsIgnored) {
    LoadMain();
    int second = 0;
    // The second request is dropped, not queued: its callback has still not run after two seconds.
    SceneManager::LoadLevel(SceneName::GamePlay, nullptr, [&] { ++second; });
    EXPECT_EQ(SceneManager::CurrentSceneName, SceneName::MainScene);
    frames.Run(2.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(SceneSwitcherTest, ASceneTheGameDoesNotHaveIsDropped) {
    int done = 0;
    // SetUp registers no scene for the map, so the request ends before the current name or the
    // loading flag changes, and its callback never runs.
    SceneManager::LoadLevel(SceneName::Map, nullptr, [&] { ++done; });
    EXPECT_FALSE(SceneManager::IsSceneLoading());
    EXPECT_EQ(SceneManager::CurrentSceneName, SceneName::InitialLoading);
    frames.Run(1.0);
    EXPECT_EQ(done, 0);
}

TEST_F(SceneSwitcherTest, ASceneThatNeverReportsReadyIsGivenUpAfterFifteenSeconds) {
    testing_support::RecordingCrashReporter reporter;
    // With -1 the builder never reports ready, so the time limit alone can end the change.
    ReportsLoaded::framesToBuild = -1;
    LoadMain();
    frames.Run(14.0);
    EXPECT_TRUE(SplashUp());
    EXPECT_EQ(completions, 0);
    // 14 plus 1.5 seconds passes the limit of 15 and leaves time for the fade.
    frames.Run(1.5);
    // Giving up still runs the completion callback, so a caller waiting on it is not left hanging.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(SplashUp());
    EXPECT_EQ(reporter.exceptions, std::vector<std::string>{"SceneLoading"});
}

TEST_F(SceneSwitcherTest, TheProgressSplashShowsItsTextAndStaysUp) {
    // Gets the start-up change out of the way, since it keeps the first splash. It also accounts
    // for the first of the two completions counted below.
    LoadMain();
    frames.Run(1.0);
    SceneManager::LoadLevel(SceneName::RefreshingProgress, nullptr, [this] { ++completions; });
    frames.Run(1.0);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(loading->State, TransitionState::ProgressSplash);
    EXPECT_TRUE(SplashUp());
    EXPECT_TRUE(splash->RefreshingProgressGO->gameObject()->activeSelf());
    EXPECT_FALSE(splash->LoadingGO->activeSelf());
    EXPECT_FALSE(splash->RefreshingProgressGO->text().empty());
    // The first change released the picture, so it has to be set again for this splash.
    EXPECT_NE(splash->SplashImage->sprite(), nullptr);
    EXPECT_NEAR(PictureAlpha(), 1.f, 1e-3f);
}

TEST_F(SceneSwitcherTest, OtherChangesTakeTheHintOverlay) {
    LoadMain();
    frames.Run(1.0);
    std::vector<std::pair<std::string, std::string>> started;
    // Subscribed after the start-up change, so the list holds this one change alone. The event
    // carries the scenes' file names.
    HelperLocator::GetNotificationCenter().OnSceneLoadingStarted.Subscribe(
        loading, [&](const std::string& from, const std::string& to) { started.emplace_back(from, to); });
    SceneManager::LoadLevel(SceneName::GamePlay, nullptr, [this] { ++completions; });
    frames.Step();
    EXPECT_TRUE(loading->SceneLoadingGO->activeSelf());
    EXPECT_EQ(loading->State, TransitionState::Ilvo);
    EXPECT_TRUE(loading->IlvoSwingScript->IsActive());
    EXPECT_TRUE(loading->SceneLoadingCamera->enabled());
    frames.Run(1.0);
    EXPECT_EQ(started, (std::vector<std::pair<std::string, std::string>>{{"MainScene", "GamePlayScene"}}));
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(loading->SceneLoadingGO->activeSelf());
    EXPECT_EQ(loading->State, TransitionState::None);
    EXPECT_FALSE(loading->SceneLoadingCamera->enabled());
}

TEST_F(SceneSwitcherTest, ThePinwheelLevelsShowTheirOwnHint) {
    std::string error;
    // SetUp sets just a screen size; the picture kept below needs a real target to draw on.
    ASSERT_TRUE(frames.engine().GetSystem<engine::Renderer>().CreateHeadless(720, 1280, &error)) << error;
    LoadMain();
    frames.Run(1.0);
    auto context = std::make_shared<ApplicationContext>();
    // The level number and the hint type travel in the context, and from them the overlay picks
    // its hint: level 110 before play gives the pinwheel.
    context->Item(ApplicationContextKeys::LoadedLevel) = 110;
    context->Item(ApplicationContextKeys::SceneLoadingHintType) = HintType::PreLevel;
    SceneManager::LoadLevel(SceneName::GamePlay, context, nullptr);
    frames.Step();
    EXPECT_EQ(loading->State, TransitionState::Pinwheel);
    EXPECT_EQ(loading->HintSpriteGO->sprite(),
              frames.engine().GetSystem<engine::SpriteRegistry>().Get("Images/Transition/hint_pinwheel"));
    EXPECT_TRUE(loading->HintText->enabled());
    EXPECT_FALSE(loading->HintText->text().empty());
    EXPECT_EQ(SceneManager::CurrentApplicationContext, context);
    // Gives the overlay a quarter of a second to appear before the picture is taken.
    frames.Run(0.25);
    testing_support::KeepShot(frames.engine().GetSystem<engine::Renderer>(), "hint-overlay-pinwheel");
    frames.Run(1.0);
    EXPECT_EQ(loading->State, TransitionState::None);
}

TEST_F(SceneSwitcherTest, EveryHintPictureIsDrawnAndTheBackgroundShiftsThroughItsMaterial) {
    auto& sprites = frames.engine().GetSystem<engine::SpriteRegistry>();
    for (int id = 0; id <= 5; ++id) {
        EXPECT_NE(sprites.Get(SceneLoading::GetDefaultHint(id)), nullptr) << id;
    }
    for (const char* name : {"hint_pinwheel", "hint_save_your_progress_without_glow",
                             "hint_save_your_progress_glow", "hint_life_challenge"}) {
        EXPECT_NE(sprites.Get(std::string("Images/Transition/") + name), nullptr) << name;
    }
    EXPECT_NE(loading->GetLifeChallengeHintSprite(), nullptr);

    SornFxColorChange* shift = loading->BackgroundScript->ColorChangeScript.get();
    ASSERT_NE(shift, nullptr);
    // The first value arrives in the material as _HueShift and the last as _Val.
    shift->UpdateColor(90.f, 0.5f, 0.8f, 0.6f);
    const auto& material = loading->BackgroundGO->sharedMaterial();
    ASSERT_NE(material, nullptr) << "the material reaches the renderer";
    EXPECT_EQ(material.get(), shift->material());
    EXPECT_EQ(material->shader, engine::Material::kColorShift);
    // The fallback passed to GetFloat differs from the expected value in each of these checks, so
    // a property that was never set fails the test.
    EXPECT_FLOAT_EQ(material->GetFloat("_HueShift", 0.f), 90.f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Val", 0.f), 0.6f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Raviz", -1.f), 0.f);
    loading->BackgroundScript->ArrangeForLevelButtonType();
    EXPECT_EQ(loading->BackgroundGO->sharedMaterial(), material) << "made once";
    // Arranging for the level button takes the hue from 90 back to 0.
    EXPECT_FLOAT_EQ(material->GetFloat("_HueShift", -1.f), 0.f);
}

TEST_F(SceneSwitcherTest, TheMapWaitsForTheNetworkWithItsIndicatorHidden) {
    LoadMain();
    frames.Run(1.0);
    ReportsLoaded::framesToBuild = 60;
    // Registered here because SetUp leaves the map out, and without a scene the request would be
    // dropped.
    frames.engine().RegisterScene(
        "MapScene", [](engine::Scene&) { GameObject::Create("Builder")->AddComponent<ReportsLoaded>(); });
    engine::net::Reachability::SetOnline(false);
    SceneManager::LoadLevel(SceneName::Map, nullptr, [this] { ++completions; });
    // Switched on by hand, so finding it off later shows that the wait for the network hid it.
    splash->LoadingGO->SetActive(true);
    frames.Run(0.5);
    EXPECT_FALSE(splash->LoadingGO->activeSelf());
    SplashDialogManager* notices = loading->SplashDialogManagerScript.get();
    ASSERT_NE(notices, nullptr);
    engine::Ref<GameObject> notice = notices->InternetConnectionDialog();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notices->BlackBackground->activeSelf());
    EXPECT_EQ(notice->transform()->position().x, 0.f);
    // Back online, the first frame brings the indicator back; the notice and its dark background
    // are gone after the second.
    engine::net::Reachability::SetOnline(true);
    frames.Step();
    EXPECT_TRUE(splash->LoadingGO->activeSelf());
    frames.Step();
    EXPECT_FALSE(notice);  // destroyed, and nothing holds it
    EXPECT_FALSE(notices->BlackBackground->activeSelf());
    frames.Run(1.5);
    EXPECT_EQ(completions, 2);
}

TEST_F(SceneSwitcherTest, SplashNoticesShowOneAtATimeInFrontOfTheSplashAndGoWhenHidden) {
    std::string error;
    // The same 9 to 16 shape as the 720 x 1280 screen, at a smaller size.
    ASSERT_TRUE(frames.engine().GetSystem<engine::Renderer>().CreateHeadless(405, 720, &error)) << error;
    SplashDialogManager* notices = loading->SplashDialogManagerScript.get();
    ASSERT_NE(notices, nullptr);
    notices->ShowInternetConnectionRequiredDialog();
    engine::Ref<GameObject> first = notices->InternetConnectionDialog();
    notices->ShowInternetConnectionRequiredDialog();
    // Asking twice keeps the notice already shown and does not stack a second one over it.
    EXPECT_EQ(notices->InternetConnectionDialog(), first.get());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetComponent<engine::Canvas>()->sortingOrder(), SplashDialogManager::kSortingOrder);
    frames.Run(0.5);
    testing_support::KeepShot(frames.engine().GetSystem<engine::Renderer>(), "splash-internet-required");
    // The panel is light, the dark layer around it.
    const engine::Color panel = frames.engine().GetSystem<engine::Renderer>().ScreenPixel({202.f, 330.f});
    // The three channels add up to 3 at most, so above 2.6 is nearly white and below 0.6 is dark.
    EXPECT_GT(panel.r + panel.g + panel.b, 2.6f);
    const engine::Color around = frames.engine().GetSystem<engine::Renderer>().ScreenPixel({10.f, 700.f});
    EXPECT_LT(around.r + around.g + around.b, 0.6f);
    notices->HideInternetConnectionRequiredDialog();
    // The notice is destroyed by the time the next frame has run, which is why the Ref is checked
    // after a step.
    frames.Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(notices->InternetConnectionDialog(), nullptr);
    notices->HideInternetConnectionRequiredDialog();  // nothing left to touch

    notices->ShowDeviceBannedDialog();
    frames.Run(0.5);
    testing_support::KeepShot(frames.engine().GetSystem<engine::Renderer>(), "splash-device-banned");
    EXPECT_TRUE(notices->BlackBackground->activeSelf());
    // An unknown notice name gives null.
    EXPECT_EQ(notices->PrepareForShow("NoSuchNotice"), nullptr);
}

TEST(SceneNameTest, FileNamesOfTheScenes) {
    EXPECT_EQ(SceneManager::GetSceneName(SceneName::InitialLoading), "LoadingScreenScene");
    EXPECT_EQ(SceneManager::GetSceneName(SceneName::GamePlay), "GamePlayScene");
    EXPECT_EQ(SceneManager::GetSceneName(SceneName::ForcedUpdate), "ForceUpdate");
    EXPECT_EQ(SceneManager::GetSceneName(SceneName::MainScene), "MainScene");
    // None has no file of its own and falls back to the main scene.
    EXPECT_EQ(SceneManager::GetSceneName(SceneName::None), "MainScene");
}

// Builds the loading screen straight from its template, without the fixture or a scene, and judges
// the drawn splash by its pixels.
TEST(SplashLookTest, TheSplashCoversTheScreenWithItsIndicatorNearTheBottom) {
    testing_support::FrameStepper frames;
    auto& e = frames.engine();
    auto& renderer = e.GetSystem<engine::Renderer>();
    std::string error;
    ASSERT_TRUE(renderer.CreateHeadless(360, 640, &error)) << error;
    SceneLoadingTemplate::Register(e);
    // Cleared so that the new loading object does not meet one left by an earlier test.
    SceneManager::LoadingSceneScript.reset();
    auto* root = e.Instantiate(SceneLoadingTemplate::kName);
    auto* loading = root->GetComponent<SceneLoading>();
    loading->StartCoroutine(loading->ShowInitialSplash());
    frames.Run(0.5);
    testing_support::KeepShot(renderer, "splash");
    // Covered edge to edge: no pixel of the camera's plain clear colour at the corners.
    for (auto [x, y] : {std::pair{1, 1}, std::pair{358, 1}, std::pair{1, 638}, std::pair{358, 638}}) {
        const engine::Color c = renderer.PixelAt(x, y);
        EXPECT_LT(c.r + c.g + c.b, 0.6f);
        EXPECT_GT(c.b, c.r);
    }
    // The bright title in the upper part, the cyan indicator near the bottom.
    bool bright = false;
    // Both loops test the flag, so the search ends at the first match. PixelAt counts y down from
    // the top, unlike ScreenPixel, so rows 60 to 159 are in the upper part.
    for (int x = 0; x < 360 && !bright; ++x) {
        for (int y = 60; y < 160 && !bright; ++y) {
            const engine::Color c = renderer.PixelAt(x, y);
            bright = c.r > 0.95f && c.g > 0.95f && c.b > 0.95f;
        }
    }
    EXPECT_TRUE(bright);
    bool cyan = false;
    // A block 80 pixels wide and high, centred across the 360 pixel width and ending 20 rows above
    // the bottom edge.
    for (int x = 140; x < 220 && !cyan; ++x) {
        for (int y = 540; y < 620 && !cyan; ++y) {
            const engine::Color c = renderer.PixelAt(x, y);
            cyan = c.b > 0.8f && c.g > 0.7f && c.r < 0.4f;
        }
    }
    EXPECT_TRUE(cyan);
    // Leaves the static reference empty for the tests that follow, as this engine ends with the
    // test.
    SceneManager::LoadingSceneScript.reset();
}

}  // namespace
