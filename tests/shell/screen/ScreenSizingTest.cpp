/*
 * Checks how the game fits cameras, rotation locks, the background, safe-area panels and the
 * drawing resolution to a screen whose size a fake device sets. A test first installs a device
 * through the fixture, then builds the objects under test, since they read the screen as they are
 * built, and compares the camera sizes, rectangles or reports with numbers worked out by hand.
 * Later size changes are followed by a few stepped frames or a direct call, so that the new size
 * is taken up. The resolution tests also depend on stored preferences and a static completion
 * flag, which outlive a single run and are therefore set up afresh.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/screen/Screen.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/tasks/TaskManager.h"
#include "game/shell/screen/AutoRotateManager.h"
#include "game/shell/screen/BackgroundImageDisplayer.h"
#include "game/shell/screen/OrientationManager.h"
#include "game/shell/screen/ResolutionScaler.h"
#include "game/shell/screen/SafeAreaPositioner.h"
#include "tests/support/FakeScreenDevice.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/RecordingCrashReporter.h"
#include "tests/support/TempDir.h"

using namespace game;
using engine::GameObject;
using testing_support::FakeScreenDevice;

namespace {

// Each test gets its own engine, held by the frame stepper, so a screen or camera set up in one
// test does not reach the next. Static fields of the game classes lie outside it and have to be
// set by the tests that depend on them.
class ScreenFixture : public ::testing::Test {
protected:
    // Ownership of the new device moves to the engine's Screen; the reference is only for changing
    // or reading that device and must not be used after another call has put a new one in its
    // place. The resolution tests pass 5 and 200 frames to place the change before and after the
    // timeout.
    FakeScreenDevice& UseScreen(int width, int height, int framesToApply = 0) {
        auto device = std::make_unique<FakeScreenDevice>(renderer(), width, height, framesToApply);
        FakeScreenDevice& ref = *device;
        frames.engine().GetSystem<engine::Screen>().SetDevice(std::move(device));
        return ref;
    }
    engine::Renderer& renderer() { return frames.engine().GetSystem<engine::Renderer>(); }

    // A scene with a game camera and a UI camera sized by a new orientation manager.
    OrientationManager* MakeManager() {
        OrientationManager* manager = nullptr;
        // The cameras are assigned inside the build callback, next to the creation of the manager
        // that needs them. Callers read the camera sizes right after this method returns, with no
        // frame stepped, so the first sizing must be done by the end of Build and UseScreen has to
        // be called before it.
        frames.engine().Build([&] {
            auto* game = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
            auto* ui = GameObject::Create("UICamera")->AddComponent<engine::Camera>();
            manager = GameObject::Create("OrientationManager")->AddComponent<OrientationManager>();
            manager->MainCamera = game;
            manager->UiCamera = ui;
        });
        return manager;
    }

    testing_support::FrameStepper frames;
};

// One screen size in pixels, with the sizes expected of the two cameras. An orthographic size is
// half the height of the view, so the width in view is twice the size times the aspect.
struct CameraCase {
    int width;
    int height;
    float game;
    float ui;
    float extra;
};

class CameraSizingTest : public ScreenFixture, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraSizingTest, SizesBothCamerasFromTheAspect) {
    const CameraCase c = GetParam();
    UseScreen(c.width, c.height);
    OrientationManager* manager = MakeManager();
    // In portrait the interface camera keeps 10 units across and the game camera 9.5 times the
    // extra multiplier. At 1080x1920 the aspect is 0.5625, which gives 10 / 0.5625 / 2 = 8.889 and
    // 9.5 / 0.5625 / 2 = 8.444. The tolerance leaves room for the three decimals of the table.
    EXPECT_NEAR(manager->MainCamera->orthographicSize(), c.game, 2e-3f);
    EXPECT_NEAR(manager->UiCamera->orthographicSize(), c.ui, 2e-3f);
    EXPECT_NEAR(manager->ExtraScaleMultiplier, c.extra, 1e-3f);
}

// The multiplier is 1 in the rows with an aspect up to 0.625 and grows in the wider ones. At
// 1536x2048 the aspect is 0.75, so the game size is 9.5 / 0.75 / 2 = 6.333, times 1.2073 = 7.646,
// while the interface size stays at 10 / 0.75 / 2 = 6.667.
INSTANTIATE_TEST_SUITE_P(
    Portrait, CameraSizingTest,
    ::testing::Values(CameraCase{1080, 1920, 8.444f, 8.889f, 1.f},
                      CameraCase{1080, 2340, 10.292f, 10.833f, 1.f}, CameraCase{1200, 1920, 7.6f, 8.f, 1.f},
                      CameraCase{1536, 2048, 7.646f, 6.667f, 1.2073f},
                      // square: portrait with aspect 1
                      CameraCase{1000, 1000, 4.75f * 10.58f / 5.43f, 5.f, 10.58f / 5.43f}));

TEST_F(ScreenFixture, LandscapeCamerasAreSizedNotZero) {
    UseScreen(1920, 1080);
    OrientationManager* manager = MakeManager();
    // The aspect is turned over to its portrait form, 1080 / 1920 = 0.5625. From there the
    // interface size is 8.889 * 0.5625 / 0.74 = 6.757, and the game size is 8.444 * 0.5625 = 4.75.
    const float pa = 1080.f / 1920.f;
    const float u = 10.f / pa * 0.5f;
    EXPECT_FALSE(manager->isPortraitNow());
    EXPECT_NEAR(manager->MainCamera->orthographicSize(), 4.75f, 1e-3f);
    EXPECT_NEAR(manager->UiCamera->orthographicSize(), u * pa / 0.74f, 1e-3f);
}

TEST_F(ScreenFixture, TurningTheScreenResizesOnceAndTellsListeners) {
    UseScreen(1080, 1920);
    OrientationManager* manager = MakeManager();
    std::vector<bool> changes;
    // Subscribed after the manager is built, so the list holds later turns and not the first
    // sizing.
    manager->OnOrientationChanged.Subscribe([&](bool portrait) { changes.push_back(portrait); });
    const float portraitGame = manager->MainCamera->orthographicSize();

    renderer().SetScreenSize(1920, 1080);
    // Three frames pass after a single turn and the list must still hold one entry: a turn is
    // reported once, not on each frame spent in the new orientation.
    frames.Steps(3);
    ASSERT_EQ(changes, std::vector<bool>{false});
    EXPECT_NEAR(manager->MainCamera->orthographicSize(), portraitGame * 1080.f / 1920.f, 1e-3f);
    EXPECT_GT(manager->UiCamera->orthographicSize(), 0.1f);

    renderer().SetScreenSize(1080, 1920);
    frames.Steps(2);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    // Turning back has to give the first size again, so that repeated turns do not build up an
    // error.
    EXPECT_NEAR(manager->MainCamera->orthographicSize(), portraitGame, 1e-4f);
}

// The main scene's board is drawn 5.625 units wide and fills the room between the bars on a 9:16 screen;
// its windows' camera shows 11.8125 units across there.
TEST_F(ScreenFixture, AResizedScreenRefitsTheCamerasSoTheBoardStaysWholeBetweenTheBars) {
    constexpr float kBoardWidth = 5.625f;
    constexpr float kUiWidth = 11.8125f;
    const float layoutUi916 = 10.f * 16.f / 9.f * 0.5f;
    auto& device = UseScreen(1080, 1920);
    OrientationManager* manager = MakeManager();
    // The scales are chosen to give round sizes on a 9:16 screen: 8.444 * GameUnitScale = 5 and
    // 8.889 * UiUnitScale = 10.5. The second scale is thus 1.18125, and the interface view is 10 *
    // 1.18125 = 11.8125 units wide.
    manager->GameUnitScale = 5.f / (9.5f * 16.f / 9.f * 0.5f);
    manager->UiUnitScale = 10.5f / layoutUi916;
    manager->MinPlayHeight = 2.f * layoutUi916 - OrientationManager::kBarsHeight;
    // The manager already sized the cameras while it was built, before the three values above were
    // set, so the sizing has to be asked for again.
    manager->SizeCameras();
    // The game view is 10 units high on a 9:16 screen, and the board takes the same share of it as
    // MinPlayHeight takes of the whole layout height.
    const float boardHeight = 10.f * manager->MinPlayHeight / (2.f * layoutUi916);
    EXPECT_NEAR(manager->MainCamera->orthographicSize(), 5.f, 1e-3f);
    EXPECT_NEAR(manager->UiCamera->orthographicSize(), 10.5f, 1e-3f);
    struct Size {
        int width;
        int height;
    };
    // Taller, wider, nearly square, and back: each change of the window refits on the next frame.
    for (const Size size : {Size{700, 1700}, Size{1000, 1400}, Size{1000, 1100}, Size{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        device.RequestResolution(size.width, size.height, false);
        frames.Steps(2);
        const engine::Camera& game = *manager->MainCamera;
        const engine::Camera& ui = *manager->UiCamera;
        const float gameHeight = 2.f * game.orthographicSize();
        // Dividing by the scale returns to layout units, the unit of kBarsHeight, so that the two
        // can be compared. At 1000x1400 the interface view is 11.8125 / 0.7143 = 16.54 units high,
        // which is 14 layout units.
        const float uiLayoutHeight = 2.f * ui.orthographicSize() / manager->UiUnitScale;
        EXPECT_NEAR(2.f * ui.orthographicSize() * ui.aspect(), kUiWidth, 1e-3f);
        EXPECT_GE(gameHeight * game.aspect(), kBoardWidth - 1e-3f);
        // The room the bars leave, in board units, holds the whole board.
        const float room = gameHeight * (1.f - OrientationManager::kBarsHeight / uiLayoutHeight);
        EXPECT_GE(room, boardHeight - 1e-3f);
        // Screens no wider than 9:16 have height to spare, so the board fills their width exactly;
        // 700x1700 and 1080x1920 come here, and the small allowance keeps rounding from shutting
        // out the second. The two wider sizes need more width in view to keep the board's full
        // height between the bars.
        if (game.aspect() <= 9.f / 16.f + 1e-4f) {
            EXPECT_NEAR(gameHeight * game.aspect(), kBoardWidth, 1e-3f);  // no zoom-out needed
        }
    }
}

TEST_F(ScreenFixture, ScreenTests) {
    // A screen counts as ultra-wide once its long side is twice the short one: 2000 to 1000 does,
    // 1999 to 1000 just misses.
    auto& screen = UseScreen(1000, 2000);
    EXPECT_TRUE(OrientationManager::IsUltraWide());
    EXPECT_TRUE(OrientationManager::IsLandscapeDisabled());
    UseScreen(1000, 1999);
    EXPECT_FALSE(OrientationManager::IsUltraWide());

    auto& notched = UseScreen(1080, 1920);
    // The safe area must be short by more than 10 to count: 10 gives false and 11 gives true. The
    // shortfall then goes back to 0, so that the cutout list alone has to bring the answer.
    notched.safeAreaShortBy = 10.f;
    EXPECT_FALSE(OrientationManager::IsIphoneX());
    notched.safeAreaShortBy = 11.f;
    EXPECT_TRUE(OrientationManager::IsIphoneX());
    notched.safeAreaShortBy = 0.f;
    notched.cutoutList = {{0.f, 1900.f, 80.f, 20.f}};
    EXPECT_TRUE(OrientationManager::IsIphoneX());
    (void)screen;

    // The screen is 1080x1920 at this point, an aspect of 0.5625, so the 1 below is the answer for
    // a missing camera and is not read from the screen.
    EXPECT_TRUE(OrientationManager::IsPortrait(nullptr));
    EXPECT_FLOAT_EQ(OrientationManager::GetPortraitAspect(nullptr), 1.f);
}

// Uses no fixture, so there is no engine to ask for a screen. Both checks then answer false and
// report an exception under their own label, in the order of the calls; the recorder is created
// first so that it catches both.
TEST(ScreenTestsWithoutEngine, AnswerFalseAndReport) {
    testing_support::RecordingCrashReporter reporter;
    EXPECT_FALSE(OrientationManager::IsUltraWide());
    EXPECT_FALSE(OrientationManager::IsIphoneX());
    EXPECT_EQ(reporter.exceptions, (std::vector<std::string>{"DetectOnlyPortrait", "DetectIphoneX"}));
}

TEST_F(ScreenFixture, RotationLocksFollowTheCameraUnlessLandscapeIsOut) {
    UseScreen(1920, 1080);
    // This is the engine's Screen and not the fake device, so the reference stays good when
    // UseScreen swaps the device further down.
    auto& screen = frames.engine().GetSystem<engine::Screen>();
    engine::Camera* camera = nullptr;
    frames.engine().Build([&] { camera = GameObject::Create("Camera")->AddComponent<engine::Camera>(); });

    // The lock keeps the orientation of the moment: 1920x1080 is landscape, so portrait goes off
    // and both landscape sides stay on.
    OrientationManager::DisableOrientationChange(camera);
    EXPECT_FALSE(screen.autorotateToPortrait);
    EXPECT_TRUE(screen.autorotateToLandscapeLeft);
    EXPECT_TRUE(screen.autorotateToLandscapeRight);

    OrientationManager::FixOrientationToPortraitOrLandscape(true);
    EXPECT_TRUE(screen.autorotateToPortrait);
    EXPECT_TRUE(screen.autorotateToPortraitUpsideDown);
    EXPECT_FALSE(screen.autorotateToLandscapeLeft);

    // 2400 / 1080 is 2.22, past the limit of 2, so the lock picks portrait although the screen
    // lies on its side.
    UseScreen(2400, 1080);  // ultra-wide: always portrait
    OrientationManager::DisableOrientationChange(camera);
    EXPECT_TRUE(screen.autorotateToPortrait);
    EXPECT_FALSE(screen.autorotateToLandscapeRight);
}

TEST_F(ScreenFixture, AutoRotateManagerLocksAtStartAndStaysAcrossLoads) {
    UseScreen(1080, 1920);
    // Set to true first, so that the false read below shows that the manager's start has changed
    // it.
    AutoRotateManager::_autoRotateEnabled = true;
    frames.engine().Build([&] {
        auto* camera = GameObject::Create("LoadingCamera")->AddComponent<engine::Camera>();
        GameObject::Create("AutoRotate")->AddComponent<AutoRotateManager>()->LoadingCamera = camera;
    });
    EXPECT_FALSE(AutoRotateManager::IsAutorotateEnabled());
    EXPECT_EQ(AutoRotateManager::GetOrientationStr(), "portrait");
    EXPECT_FALSE(frames.engine().GetSystem<engine::Screen>().autorotateToLandscapeLeft);
    // The next scene is empty, so a manager found after the load must have been carried over from
    // the old one.
    frames.engine().RegisterScene("Next", [](engine::Scene&) {});
    frames.engine().LoadScene("Next");
    frames.Step();
    EXPECT_TRUE(AutoRotateManager::_currentAutoRotateManager);
}

TEST_F(ScreenFixture, BackgroundCoversTheView) {
    UseScreen(1200, 1600);
    BackgroundImageDisplayer* displayer = nullptr;
    GameObject* picture = nullptr;
    engine::Camera* camera = nullptr;
    frames.engine().Build([&] {
        camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->setOrthographicSize(8.f);
        picture = GameObject::Create("Background");
        displayer = GameObject::Create("Displayer")->AddComponent<BackgroundImageDisplayer>();
        displayer->BackgroundCamera = camera;
        displayer->BackgroundImage = picture;
    });
    // 3:4 is wider than 640:1024, so the picture is as wide as the view.
    const float s = 8.f * 0.75f / 3.2f;
    // The 3.2 is half of 640 pixels at 100 pixels a unit. The view is 16 * 0.75 = 12 units wide
    // and s is 1.875, so the 6.4-unit picture becomes 12 wide and 19.2 high, more than the view's
    // 16.
    EXPECT_NEAR(picture->transform()->localScale().x, s, 1e-4f);

    // A 9:16 screen is narrower: the picture is made as tall as the view.
    renderer().SetScreenSize(1080, 1920);
    // No frame is stepped here, so the displayer is told of the new size directly. The view is
    // 1600 pixels high, which gives a scale of 1600 / 1024 = 1.5625 and a picture 10 units wide
    // over a view of 9.
    displayer->ScreenSizeChanged();
    EXPECT_NEAR(picture->transform()->localScale().y * 1024.f, 2.f * 8.f * 100.f, 1e-2f);
}

TEST_F(ScreenFixture, SafeAreaMovesPanelsOnlyOnNotchedScreens) {
    auto& screen = UseScreen(1080, 2340);
    // Each call builds a fresh panel, so the positioner meets the safe area as it is at that
    // moment. Anchors from 0 to 1 stretch the panel over its parent, which makes sizeDelta the
    // difference from the parent's size; 0 is a full fit.
    auto makePanel = [&] {
        SafeAreaPositioner* positioner = nullptr;
        frames.engine().Build([&] {
            auto* panel = GameObject::CreateUI("Panel");
            auto* rect = static_cast<engine::RectTransform*>(panel->transform());
            rect->setAnchors({0.f, 0.f}, {1.f, 1.f});
            rect->setSizeDelta({0.f, 0.f});
            positioner = panel->AddComponent<SafeAreaPositioner>();
        });
        return static_cast<engine::RectTransform*>(positioner->transform());
    };
    EXPECT_EQ(makePanel()->sizeDelta().y, 0.f);
    screen.safeAreaShortBy = 80.f;
    auto* moved = makePanel();
    // The panel ends up 82 shorter than its parent. With the bottom edge raised by 30, the other
    // 52 come off the top, and the centred pivot puts the anchored y at 30 - 41 = -11.
    EXPECT_FLOAT_EQ(moved->sizeDelta().y, -82.f);
    // Bottom edge 30 above the parent's bottom: anchored y - height * pivot.
    EXPECT_FLOAT_EQ(moved->anchoredPosition().y - moved->sizeDelta().y * 0.5f, 30.f);
}

// ---- resolution ----

struct ResolutionCase {
    int width;
    int height;
    int newWidth;
    int newHeight;
    bool change;
};

class TargetSizeTest : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(TargetSizeTest, LowersLargeScreens) {
    const auto c = GetParam();
    const auto size = ResolutionScaler::TargetSize(c.width, c.height);
    EXPECT_EQ(size.change, c.change);
    EXPECT_EQ(size.width, c.newWidth);
    EXPECT_EQ(size.height, c.newHeight);
}

// Lowered sizes are 0.8 of the original on both sides, which keeps the shape: 1080 * 0.8 = 864 and
// 2340 * 0.8 = 1872. A screen on its side is treated alike, and an unchanged size comes back as it
// went in.
INSTANTIATE_TEST_SUITE_P(Examples, TargetSizeTest,
                         ::testing::Values(ResolutionCase{1080, 2340, 864, 1872, true},
                                           ResolutionCase{1440, 3200, 1152, 2560, true},
                                           ResolutionCase{1000, 2000, 800, 1600, true},
                                           ResolutionCase{720, 1280, 720, 1280, false},
                                           ResolutionCase{800, 1600, 800, 1600, false},
                                           ResolutionCase{2340, 1080, 1872, 864, true}));

// Keeps the preferences in a temporary folder of its own, so that a timeout remembered in one test
// does not hold back the change in another.
class ResolutionScalerTest : public ScreenFixture {
protected:
    void SetUp() override {
        StoredPrefs::Open(dir.path());
        // The flag is static, so a value left by an earlier test would carry over into this one.
        ResolutionScaler::_resolutionJobComplete = false;
        TaskManager::Prepare();
    }
    void TearDown() override { StoredPrefs::Close(); }
    void Run() {
        // The report can come at once or many frames later, so it is collected in lists, whose
        // length also shows whether it came exactly once.
        ResolutionScaler::SetResolution([this](const std::string& reason, float ms) {
            reasons.push_back(reason);
            times.push_back(ms);
        });
    }

    testing_support::TempDir dir;
    std::vector<std::string> reasons;
    std::vector<float> times;
};

TEST_F(ResolutionScalerTest, SmallScreenIsLeftAlone) {
    auto& screen = UseScreen(720, 1280);
    Run();
    // No frame has been stepped: when the size stays as it is, the report arrives before
    // SetResolution returns.
    EXPECT_EQ(reasons, std::vector<std::string>{"Resolution Not Changed"});
    EXPECT_EQ(screen.requests, 0);
}

TEST_F(ResolutionScalerTest, ChangeThatShowsReportsOnceWithTheWait) {
    auto& screen = UseScreen(1080, 2340, 5);
    Run();
    EXPECT_EQ(screen.requests, 1);
    // Three seconds reach past the two-second limit, so a stray timeout report after the
    // successful one would show up in the list.
    frames.Run(3.0);
    EXPECT_EQ(reasons, std::vector<std::string>{"Resolution Changed"});
    EXPECT_EQ(screen.width(), 864);
    EXPECT_EQ(screen.height(), 1872);
    EXPECT_FALSE(StoredPrefs::HasKey(ResolutionScaler::kTimeoutPreference));
}

TEST_F(ResolutionScalerTest, SlowChangeTimesOutOnceAndNeverTriesAgain) {
    auto& screen = UseScreen(1080, 2340, 200);  // shows after more than 2 s
    Run();
    // Five seconds cover both the timeout at 2000 ms and the later frame on which the device
    // finally shows the new size.
    frames.Run(5.0);
    EXPECT_EQ(reasons, std::vector<std::string>{"Resolution Timeout"});
    EXPECT_EQ(times, std::vector<float>{2000.f});
    EXPECT_EQ(StoredPrefs::GetInt(ResolutionScaler::kTimeoutPreference), 1);
    EXPECT_EQ(screen.width(), 864);  // shown late: nothing more is reported

    // With the flag cleared and a large screen installed again, the stored timeout is what holds
    // the change back; without it 1080x2340 would be lowered once more.
    ResolutionScaler::_resolutionJobComplete = false;
    UseScreen(1080, 2340);
    reasons.clear();
    Run();
    EXPECT_EQ(reasons, std::vector<std::string>{"Resolution Not Changed"});
}

}  // namespace
