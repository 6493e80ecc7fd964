/*
 * Checks how DialogManager queues pop-ups, dims what lies behind them, blocks input to the page
 * below and closes them again. A show call builds a dialog from a registered template, places it
 * off screen and queues its appearance, so little is visible until frames have run. Closing moves
 * the dialog off screen, runs its handler and destroys it slightly later, which is why the tests
 * hold dialogs through Ref. The first fixture wires the manager by hand and checks its state. The
 * second renders the real dialog layer headless and checks pixels and presses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapePainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/framework/animation/AnimationQueueManager.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/shell/dialogs/DialogManager.h"
#include "tests/support/DialogTestTools.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/RecordingCrashReporter.h"

using namespace game;
using engine::GameObject;

namespace {

// The smallest dialog the manager can show. Its hook can be told to throw, to test that a failing
// dialog still closes.
class TestDialog : public DialogScript {
public:
    // Static, because the manager creates the dialogs from a template; SetUp clears it so that one
    // test's setting does not reach the next.
    static inline bool throwOnDestroy = false;
    void ExecuteBeforeDestory() override {
        if (throwOnDestroy) {
            throw std::runtime_error("gone");
        }
    }
};

// Has no buttons or graphics: tests call the dialog's click and close methods directly.
GameObject* BuildTestDialog(engine::Transform* parent) {
    GameObject* root = GameObject::CreateUI("TestDialog", parent);
    root->AddComponent<engine::Canvas>()->setRenderMode(engine::Canvas::RenderMode::WorldSpace);
    root->AddComponent<TestDialog>();
    return root;
}

// Sets up a manager with the objects it works on: camera, animation queue, dimmer, page raycaster
// and full-screen parent. Tests that change the screen's shape do so after SetUp.
class DialogManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestDialog::throwOnDestroy = false;
        auto& e = frames.engine();
        e.GetSystem<engine::Renderer>().SetScreenSize(720, 1280);
        e.RegisterTemplate("TestDialog", &BuildTestDialog);
        e.Build([&] {
            auto* camera = GameObject::Create("UICamera")->AddComponent<engine::Camera>();
            // Half the view's height, so the view is 21 units high; the expected scales and dimmer
            // sizes below use that figure.
            camera->setOrthographicSize(10.5f);  // the main scene's on a 9:16 screen
            auto* queue = GameObject::Create("AnimationQueue")->AddComponent<AnimationQueueManager>();
            auto* canvas = GameObject::CreateUI("Canvas");
            canvas->AddComponent<engine::Canvas>();
            auto* hider = GameObject::CreateUI("Hider", canvas->transform())->AddComponent<engine::Image>();
            hider->setColor(engine::Color::black());
            auto* page = GameObject::CreateUI("PlayPage");
            page->AddComponent<engine::Canvas>();
            raycaster = page->AddComponent<engine::GraphicRaycaster>();
            auto* full = GameObject::CreateUI("FullScreen", canvas->transform());
            manager = GameObject::Create("DialogManager")->AddComponent<DialogManager>();
            // The references are set inside Build, so they are in place before the manager wakes.
            manager->UiCamera = camera;
            manager->CurrentAnimationQueueManager = queue;
            manager->HiderWindow = hider;
            manager->PlayUiRaycaster = raycaster;
            manager->FullScreen = full->transform();
        });
        // Gives the new objects their first frame before a test shows a dialog.
        frames.Step();
    }
    // Queues a test dialog whose two handlers write to the log, if there is one. The handlers keep
    // the log's address, so the log must outlive the dialog. The OK entry includes the counter,
    // which shows whether the manager had already stopped counting the dialog when its handler
    // ran.
    TestDialog* Show(std::vector<std::string>* log = nullptr, const std::string& name = "dialog") {
        return manager->ShowPopup<TestDialog>(
            "TestDialog", "testdialog", "Test", [name](TestDialog& d) { d.gameObject()->setName(name); },
            [this, log, name] {
                if (log) {
                    log->push_back(name + " ok, counter " + std::to_string(manager->ActiveDialogCounter()));
                }
            },
            [log, name] {
                if (log) {
                    log->push_back(name + " cancel");
                }
            });
    }
    // Dialogs that wait or have closed are kept far to the side, so the x position alone tells
    // whether one is on screen.
    bool OnScreen(TestDialog* d) const { return d->transform()->position().x < 500.f; }
    float HiderAlpha() const { return manager->HiderWindow->color().a; }

    testing_support::FrameStepper frames;
    DialogManager* manager = nullptr;
    engine::GraphicRaycaster* raycaster = nullptr;
};

TEST_F(DialogManagerTest, DialogsAppearOneAfterAnotherAndHandlersRunOffScreen) {
    std::vector<std::string> log;
    engine::Ref<TestDialog> first = Show(&log, "first");
    engine::Ref<TestDialog> second = Show(&log, "second");
    // Showing a dialog only queues it: even the first is off screen until a frame has run.
    EXPECT_FALSE(OnScreen(first.get()));
    EXPECT_FALSE(OnScreen(second.get()));

    // The second waits until the first has finished appearing.
    frames.Run(0.1);
    EXPECT_TRUE(OnScreen(first.get()));
    EXPECT_FALSE(OnScreen(second.get()));
    EXPECT_EQ(manager->ActiveDialog(), first.get());
    frames.Run(0.5);
    EXPECT_TRUE(OnScreen(second.get()));
    EXPECT_EQ(manager->ActiveDialog(), second.get());
    EXPECT_EQ(manager->ActiveDialogCounter(), 2);
    EXPECT_NEAR(HiderAlpha(), 0.75f, 1e-3f);
    // The 9:16 aspect of 0.5625 is below 0.72, so the base scale shrinks: 0.021 x 0.5625 / 0.72 is
    // about 0.0164.
    EXPECT_NEAR(first->transform()->localScale().x, 0.021f * 0.5625f / 0.72f, 1e-5f);

    second->CancelClicked();
    second->CancelClicked();  // a dialog closes once
    frames.Run(0.5);
    // Two clicks leave a single entry, so the second neither ran the handler again nor took
    // another dialog off the counter.
    EXPECT_EQ(log, std::vector<std::string>{"second cancel"});
    EXPECT_FALSE(second);
    EXPECT_EQ(manager->ActiveDialogCounter(), 1);

    first->OkClicked();
    frames.Run(0.5);
    // The counter is already 0 inside the handler, so a handler that asks the manager sees its own
    // dialog as closed.
    EXPECT_EQ(log, (std::vector<std::string>{"second cancel", "first ok, counter 0"}));
    EXPECT_EQ(manager->ActiveDialog(), nullptr);
    // The dimmer's object is switched off with the last dialog, not just made transparent.
    EXPECT_FALSE(manager->HiderWindow->gameObject()->activeSelf());
}

TEST_F(DialogManagerTest, TheHandlerRunsOnceTheDialogIsOffScreen) {
    engine::Ref<TestDialog> dialog = Show();
    frames.Run(0.5);
    bool offScreenWhenRun = false;
    // Checks that the dialog still exists before asking where it is, so a handler that ran after
    // the destruction would leave the flag false.
    dialog->CloseAndExecute([&] { offScreenWhenRun = dialog && !OnScreen(dialog.get()); });
    // The close is carried out over the following frames, so nothing has moved right after the
    // call.
    EXPECT_TRUE(OnScreen(dialog.get()));
    frames.Run(0.05);
    EXPECT_TRUE(offScreenWhenRun);
}

TEST_F(DialogManagerTest, ADialogGoesATenthOfASecondAfterItsHandler) {
    engine::Ref<TestDialog> dialog = Show();
    frames.Run(0.5);
    bool ran = false;
    dialog->CloseAndExecute([&] { ran = true; });
    // Steps to the very frame in which the handler runs, so that the times below are measured from
    // there and not from the call to close.
    while (!ran) {
        frames.Step();
    }
    EXPECT_TRUE(dialog);
    frames.Run(0.05);
    EXPECT_TRUE(dialog);
    // Still there after 0.05 s and gone after 0.15 s, which puts the removal around the expected
    // 0.1 s.
    frames.Run(0.1);
    EXPECT_FALSE(dialog);
}

TEST_F(DialogManagerTest, PlayPageInputIsOffWhileAPopupIsUpOrWaiting) {
    TestDialog* first = Show();
    TestDialog* second = Show();
    // Input goes off as soon as a dialog is queued, before it is visible, so no press can reach
    // the page in between.
    EXPECT_FALSE(raycaster->enabled());
    frames.Run(0.5);
    first->CloseDialog();
    EXPECT_FALSE(raycaster->enabled());  // the second still waits its turn
    frames.Run(0.5);
    second->CloseDialog();
    EXPECT_TRUE(raycaster->enabled());  // back as the last close begins
}

TEST_F(DialogManagerTest, GuardedDialogOpensOnceAtATime) {
    int afterClose = 0;
    int made = 0;
    auto show = [&] {
        // ShowOnce takes the guard, a function that makes the dialog and one to run after closing.
        // It returns whether a dialog was opened.
        return manager->ShowOnce(
            manager->NoConnectionGuard(),
            [&]() -> DialogScript* {
                ++made;
                return Show();
            },
            [&] { ++afterClose; });
    };
    EXPECT_TRUE(show());
    EXPECT_FALSE(show());
    // The refused call must not even build a dialog, so the maker has run once.
    EXPECT_EQ(made, 1);
    frames.Run(0.5);
    auto* open = static_cast<DialogScript*>(manager->ActiveDialog());
    ASSERT_NE(open, nullptr);
    open->CloseDialog();
    EXPECT_EQ(afterClose, 1);  // as the close begins
    // No frame has run since the close began, so the guard is already free while the old dialog is
    // still on its way out.
    EXPECT_TRUE(show());
    EXPECT_EQ(made, 2);
}

TEST_F(DialogManagerTest, AFailingHookIsReportedAndTheCloseGoesOn) {
    // Has to exist before the close, so that the exception from the hook is recorded here.
    testing_support::RecordingCrashReporter reporter;
    engine::Ref<TestDialog> dialog = Show();
    frames.Run(0.5);
    // Switched on after the dialog has opened, so the failure falls in the closing steps.
    TestDialog::throwOnDestroy = true;
    dialog->CloseDialog();
    frames.Run(0.5);
    EXPECT_EQ(reporter.exceptions, std::vector<std::string>{"DialogManager"});
    // The exception must not cut the close short: a dialog left behind would stay active and keep
    // the page's input off.
    EXPECT_FALSE(dialog);
    EXPECT_EQ(manager->ActiveDialog(), nullptr);
}

TEST_F(DialogManagerTest, AnOpenPopupAndTheDimmerRefitWhenTheWindowChangesShape) {
    engine::Ref<TestDialog> open = Show();
    frames.Run(0.6);
    ASSERT_TRUE(open);
    const float before = open->transform()->localScale().x;
    EXPECT_NEAR(before, manager->PopupScale(), 1e-6f);
    // A square window and a tall narrow one, so the fit is tested on both sides of the starting
    // 9:16 shape.
    for (auto [w, h] : {std::pair{1000, 1000}, std::pair{540, 1200}}) {
        frames.engine().GetSystem<engine::Renderer>().SetScreenSize(w, h);
        // A single frame must be enough to refit a dialog that is already open.
        frames.Steps(1);
        EXPECT_NEAR(open->transform()->localScale().x, manager->PopupScale(), 1e-6f) << w << "x" << h;
        auto* hider = static_cast<engine::RectTransform*>(manager->HiderWindow->transform());
        // The dimmer covers the camera's view: 21 high, and 21 wide for the square window or 21 x
        // 540 / 1200 = 9.45 for the narrow one.
        EXPECT_NEAR(hider->sizeDelta().x, 21.f * static_cast<float>(w) / static_cast<float>(h), 1e-3f);
        EXPECT_NEAR(hider->sizeDelta().y, 21.f, 1e-3f);
    }
    // Makes sure that the scale really moved; the comparisons in the loop would also pass if
    // PopupScale never changed.
    EXPECT_NE(open->transform()->localScale().x, before);
}

TEST_F(DialogManagerTest, AFullScreenPopupOverAPageDimsThePageAndHoldsItsPresses) {
    GameObject* page = nullptr;
    frames.engine().Build([&] {
        // The page shares its parent with the pop-up to come, so the manager has to put a dimmer
        // between the two.
        page = GameObject::CreateUI("SkinPage", manager->FullScreen.get());
        page->AddComponent<engine::Canvas>();
        page->AddComponent<engine::GraphicRaycaster>();
    });
    auto* pagePresses = page->GetComponent<engine::GraphicRaycaster>();
    engine::Ref<TestDialog> confirm =
        manager->ShowFullScreenPopup<TestDialog>("TestDialog", "Confirm", "Confirm", nullptr);
    frames.Run(0.5);
    engine::Transform* pages = manager->FullScreen.get();
    // Siblings are drawn in order, so the page must be child 0, the dimmer 1 and the pop-up 2.
    ASSERT_EQ(pages->childCount(), 3);
    engine::GameObject* dimmer = pages->GetChild(1)->gameObject();
    EXPECT_EQ(dimmer->name(), "PageDimmer");
    EXPECT_EQ(pages->GetChild(2)->gameObject(), confirm->gameObject());  // drawn above the dimmer
    EXPECT_NEAR(dimmer->GetComponent<engine::Image>()->color().a, DialogManager::HiderWindowOpacity, 1e-3f);
    // The page's own raycaster is switched off, besides being covered by the dimmer.
    EXPECT_FALSE(pagePresses->enabled());

    confirm->CloseDialog();
    frames.Run(0.5);
    EXPECT_FALSE(confirm);
    // The dimmer goes along with the pop-up, leaving the page as the one child.
    EXPECT_EQ(pages->childCount(), 1);
    EXPECT_TRUE(pagePresses->enabled());
}

TEST_F(DialogManagerTest, PopupsAreScaledByTheScreensAspect) {
    struct Case {
        int width;
        int height;
        float scale;
    };
    // The rule, 0.021 x min(1, aspect / 0.72), holds while the 720 x 1280 canvas fits the camera's view
    // (21 units high here); on wider shapes the view's height caps it, so nothing is cut.
    const float fitsHeight = 21.f / 1280.f;
    // At 540 x 1000 the rule gives 0.021 x 0.54 / 0.72 = 0.01575. At 720 x 1000 it would give
    // 0.021, which makes the canvas 1280 x 0.021 = 26.88 units high in a view of 21, so the cap of
    // 21 / 1280, about 0.0164, applies.
    for (const Case c : {Case{540, 1000, 0.01575f}, Case{720, 1280, 0.021f * 0.5625f / 0.72f},
                         Case{720, 1000, fitsHeight}, Case{1000, 1000, fitsHeight}}) {
        frames.engine().GetSystem<engine::Renderer>().SetScreenSize(c.width, c.height);
        // PrepareForShow builds, scales and places a dialog without queueing it, so the scale can
        // be read without running frames.
        GameObject* made = manager->PrepareForShow("TestDialog");
        ASSERT_NE(made, nullptr);
        EXPECT_NEAR(made->transform()->localScale().x, c.scale, 1e-5f) << c.width << "x" << c.height;
        EXPECT_EQ(made->transform()->position().z, DialogManager::DialogCreatePosition.z);
        frames.engine().Destroy(made);
    }
}

TEST_F(DialogManagerTest, ABrokenTemplateShowsNothingAndKeepsInputOn) {
    EXPECT_EQ(manager->ShowPopup<TestDialog>("NoSuchDialog", "x", "X", nullptr), nullptr);
    // A dialog that was never built will never close, so input switched off for it would stay off
    // for good.
    EXPECT_TRUE(raycaster->enabled());
    EXPECT_EQ(manager->OpenOrQueuedPopups(), 0);
}

TEST_F(DialogManagerTest, BoosterTutorialRunsItsHandlerAtOnce) {
    bool ran = false;
    // No pop-up is made for this call: the handler runs before it returns, and callers that wait
    // for the handler carry on.
    manager->ShowBoosterTutorialDialog("t", "m", InventoryItemType::Hammer, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(manager->OpenOrQueuedPopups(), 0);
}

}  // namespace

namespace {

// Counts its runs, so a test can tell a job that is waiting from one that has run.
class CountingJob final : public game::BasicJob {
public:
    using BasicJob::BasicJob;
    void Execute() override { ++runs; }
    int runs = 0;
};

TEST_F(DialogManagerTest, HomeScreenJobsWaitForTheOpenDialog) {
    // Only a manager with a map has a dialog queue.
    auto job = std::make_shared<CountingJob>(manager);
    DialogManager::EnqueueDialogIfMapScene(job);
    frames.Run(0.5);
    // The fixture's manager has no map, so the job is not run even though no dialog is open.
    EXPECT_EQ(job->runs, 0);

    DialogManager* home = nullptr;
    frames.engine().Build([&] {
        auto* map = GameObject::Create("MapManager");
        home = GameObject::Create("HomeDialogManager")->AddComponent<DialogManager>();
        // Set before the manager wakes, because the map is what makes it a home-screen manager
        // with a dialog queue.
        home->CurrentMapManager = map;
        // Shares the first manager's animation queue and camera, so the new manager can show
        // dialogs without a second set.
        home->CurrentAnimationQueueManager = manager->CurrentAnimationQueueManager;
        home->UiCamera = manager->UiCamera;
    });
    TestDialog* open = home->ShowPopup<TestDialog>("TestDialog", "testdialog", "Test", nullptr);
    frames.Run(0.5);
    auto waiting = std::make_shared<CountingJob>(home);
    DialogManager::EnqueueDialogIfMapScene(waiting);
    frames.Run(0.5);
    // The job is held back for as long as the dialog is open, however many frames pass.
    EXPECT_EQ(waiting->runs, 0);
    open->CloseDialog();
    frames.Run(0.5);
    EXPECT_EQ(waiting->runs, 1);
}

}  // namespace

namespace {

// A pop-up in the game's look: a rounded light panel with its title and a green button.
GameObject* BuildSamplePanel(engine::Transform* parent) {
    GameObject* root = GameObject::CreateUI("SampleDialog", parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->setRenderMode(engine::Canvas::RenderMode::WorldSpace);
    // Puts the pop-up on the sorting layer named "Dialog", at order 10 within it.
    canvas->setSortingLayerName("Dialog");
    canvas->setSortingOrder(10);
    // Lets the panel and the button receive presses, which PressedAt relies on.
    root->AddComponent<engine::GraphicRaycaster>();
    static_cast<engine::RectTransform*>(root->transform())->setSizeDelta({460.f, 420.f});
    root->AddComponent<TestDialog>();
    auto* panel = GameObject::CreateUI("Panel", root->transform());
    auto* panelRect = static_cast<engine::RectTransform*>(panel->transform());
    // Anchored to all four corners with no size of its own, the panel fills its parent and follows
    // any later change of the root's size.
    panelRect->setAnchors({0.f, 0.f}, {1.f, 1.f});
    panelRect->setSizeDelta({0.f, 0.f});
    auto* image = panel->AddComponent<engine::Image>();
    image->setSprite(engine::ShapePainter::RoundedRectSprite(460, 420, 28.f,
                                                             engine::Color::FromBytes(0xEE, 0xF2, 0xFA), 3.f,
                                                             engine::Color::FromBytes(0xC9, 0xD3, 0xE8)));
    auto* title = GameObject::CreateUI("Title", root->transform());
    auto* titleRect = static_cast<engine::RectTransform*>(title->transform());
    titleRect->setSizeDelta({400.f, 80.f});
    titleRect->setAnchoredPosition({0.f, 130.f});
    auto* text = title->AddComponent<engine::Text>();
    text->setText("Paused");
    text->setFontSize(48);
    text->setFontStyle(engine::FontStyle::Bold);
    text->setColor(engine::Color::FromBytes(0x24, 0x30, 0x4D));
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    auto* button = GameObject::CreateUI("Resume", root->transform());
    auto* buttonRect = static_cast<engine::RectTransform*>(button->transform());
    buttonRect->setSizeDelta({300.f, 96.f});
    buttonRect->setAnchoredPosition({0.f, -110.f});
    auto* face = button->AddComponent<engine::Image>();
    face->setSprite(
        engine::ShapePainter::RoundedRectSprite(300, 96, 24.f, engine::Color::FromBytes(0x4C, 0xC7, 0x64)));
    return root;
}

// A wide panel, for a window under another.
GameObject* BuildWideSamplePanel(engine::Transform* parent) {
    GameObject* root = BuildSamplePanel(parent);
    root->setName("WideSample");
    // Resizing the root is enough to widen the panel, because its anchors stretch with it; the
    // title and the button keep their sizes.
    static_cast<engine::RectTransform*>(root->transform())->setSizeDelta({680.f, 1000.f});
    return root;
}

// A headless 360 x 640 screen with a bright strip at the bottom, the dialog layer and its manager.
class DialogLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& e = frames.engine();
        std::string error;
        // A fatal failure in SetUp makes the test framework skip the test body, so no test reads
        // pixels from a renderer that was not created.
        ASSERT_TRUE(renderer().CreateHeadless(360, 640, &error)) << error;
        DialogLayerTemplate::Register(e);
        e.RegisterTemplate("SampleDialog", &BuildSamplePanel);
        e.RegisterTemplate("WideSample", &BuildWideSamplePanel);
        e.Build([&] {
            auto* camera = GameObject::Create("UICamera")->AddComponent<engine::Camera>();
            camera->transform()->setPosition({0.f, 0.f, -10.f});
            // Chosen so that the view is 10 units wide: a half height of about 8.89 gives 17.78
            // high, times 0.5625. That makes 36 pixels to a unit on this screen.
            camera->setOrthographicSize(10.f / (360.f / 640.f) * 0.5f);
            camera->setBackgroundColor(engine::Color::FromBytes(0x14, 0x1B, 0x33));
            // Something bright behind, to be dimmed.
            auto* page = GameObject::CreateUI("Page");
            auto* pageCanvas = page->AddComponent<engine::Canvas>();
            // Drawn through the same camera as the dialogs, so the dimmer can lie between the page
            // and a pop-up.
            pageCanvas->setRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
            pageCanvas->setWorldCamera(camera);
            auto* strip = GameObject::CreateUI("Strip", page->transform());
            // The anchors cover the bottom tenth of the screen, pixel rows 576 to 640, where the
            // tests sample (180, 630).
            static_cast<engine::RectTransform*>(strip->transform())->setAnchors({0.f, 0.f}, {1.f, 0.1f});
            static_cast<engine::RectTransform*>(strip->transform())->setSizeDelta({0.f, 0.f});
            strip->AddComponent<engine::Image>()->setColor(engine::Color::FromBytes(0xF6, 0xD5, 0x5C));
            auto* queue = GameObject::Create("AnimationQueue")->AddComponent<AnimationQueueManager>();
            // Uses the game's own dialog layer in place of hand-made parts, so its dimmer and
            // sorting are tested too.
            manager = e.Instantiate(DialogLayerTemplate::kName)->GetComponent<DialogManager>();
            manager->UiCamera = camera;
            manager->CurrentAnimationQueueManager = queue;
        });
        frames.Step();
    }
    engine::Renderer& renderer() { return frames.engine().GetSystem<engine::Renderer>(); }
    // The sum of the three channels, from 0 for black to 3 for white.
    float Brightness(int x, int y) {
        const engine::Color c = renderer().PixelAt(x, y);
        return c.r + c.g + c.b;
    }
    // A pop-up seen through the UI camera, as the windows' ArrangePopup sets it.
    TestDialog* Show(const std::string& templateName) {
        // The set-up function gives the dialog's canvas its camera, which a world-space canvas
        // needs to turn a pointer position into a hit.
        return manager->ShowPopup<TestDialog>(templateName, templateName, "Test", [this](TestDialog& d) {
            d.GetComponent<engine::Canvas>()->setWorldCamera(manager->UiCamera.get());
        });
    }
    // What a press at pixel (x, y) reaches first.
    std::string PressedAt(int x, int y) {
        // Pixels count from the top and pointer positions from the bottom, hence 640 - y: pixel
        // row 100 becomes pointer height 540.
        const auto hits = frames.engine().GetSystem<engine::EventSystem>().RaycastAll(
            {static_cast<float>(x), static_cast<float>(640 - y)});
        // The first hit is the topmost one, and an empty name means that the press reached
        // nothing.
        return hits.empty() || !hits.front().gameObject ? std::string() : hits.front().gameObject->name();
    }

    testing_support::FrameStepper frames;
    DialogManager* manager = nullptr;
};

TEST_F(DialogLookTest, APopupDimsWhatIsBehindIt) {
    // Taken before the pop-up opens, as the undimmed value that the later pixel is compared with.
    const engine::Color before = renderer().PixelAt(180, 630);
    manager->ShowPopup<TestDialog>("SampleDialog", "pausedus", "Paused", nullptr);
    frames.Run(0.6);
    testing_support::KeepShot(renderer(), "dialog");
    const engine::Color dimmed = renderer().PixelAt(180, 630);
    EXPECT_GT(before.r, 0.8f);
    // Black at an opacity of 0.75 leaves a quarter of the colour: the strip's red falls from about
    // 0.96 to 0.24.
    EXPECT_NEAR(dimmed.r, before.r * 0.25f, 0.05f);
    const engine::Color panel = renderer().PixelAt(100, 260);
    // The panel's colour adds up to about 2.86, and a dimmed one would come to about 0.72, so
    // passing 2.6 means that the panel lies above the dimmer.
    EXPECT_GT(panel.r + panel.g + panel.b, 2.6f);
}

TEST_F(DialogLookTest, AWindowStackedOnAnotherDimsItAndTakesItsPresses) {
    // The wide window's panel shows at (20, 100), outside the small one stacked on it.
    Show("WideSample");
    frames.Run(0.6);
    // Kept as the reference for both later checks: a quarter of it while the second window is
    // open, and all of it once that has closed.
    const float lowerAlone = Brightness(20, 100);
    EXPECT_GT(lowerAlone, 2.6f);
    EXPECT_EQ(PressedAt(20, 100), "Panel");

    // The small panel is 460 x 420 canvas units, about 230 x 210 pixels at this scale. It spans
    // columns 65 to 295 and rows 215 to 425, so (20, 100) lies outside it and (100, 260) inside.
    engine::Ref<TestDialog> top = Show("SampleDialog");
    frames.Run(0.6);
    testing_support::KeepShot(renderer(), "stacked-dialogs");
    EXPECT_NEAR(Brightness(20, 100), lowerAlone * 0.25f, 0.15f);
    EXPECT_GT(Brightness(100, 260), 2.6f);  // the top window itself is not dimmed
    // The dimmer now lies above the lower window and takes the press, so that window cannot be
    // used while another is on top.
    EXPECT_EQ(PressedAt(20, 100), "HiderWindow");

    // The top one closes: the lower window is back in full, the screen under it still dimmed.
    top->CloseDialog();
    frames.Run(0.6);
    EXPECT_NEAR(Brightness(20, 100), lowerAlone, 0.05f);
    // The dimmer has to move back below the lower window, not just lose its colour, or it would
    // still take this press.
    EXPECT_EQ(PressedAt(20, 100), "Panel");
    const engine::Color strip = renderer().PixelAt(180, 630);
    // One window is still open, so the strip stays at about 0.24, well under its undimmed 0.96.
    EXPECT_LT(strip.r, 0.4f);
}

}  // namespace
