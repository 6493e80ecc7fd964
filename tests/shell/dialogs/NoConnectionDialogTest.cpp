/*
 * Opens the no-connection dialog through DialogManager and checks its texts, its single-instance
 * rule and its look on a headless screen. SetUp builds a camera, an animation queue and the dialog
 * layer, and steps one frame before a test body starts. The tests then send requests to the
 * manager, reach the dialog through its guard, click a button and run frames until the closing has
 * finished. Reachability, the build setting and the translations are reached through static calls,
 * so TearDown puts them back for the tests that follow in the same process.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/net/Reachability.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/content/shell/NoConnectionDialogTemplate.h"
#include "game/framework/animation/AnimationQueueManager.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/framework/settings/BuildSettings.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/dialogs/NoConnectionDialog.h"
#include "tests/support/FrameStepper.h"

namespace game {
namespace {

// The dialog layer over a camera like the main scene's, drawn headless; translations show their keys.
class NoConnectionDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        TranslationHelper::Install(nullptr);
        auto& e = frames.engine();
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a
        // null manager.
        ASSERT_TRUE(e.GetSystem<engine::Renderer>().CreateHeadless(405, 720, &error)) << error;
        NoConnectionDialogTemplate::Register(e);
        e.Build([this] {
            engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
            cameraObject->transform()->setLocalPosition({0.f, 0.f, -10.f});
            auto* camera = cameraObject->AddComponent<engine::Camera>();
            camera->setOrthographicSize(5.f);
            auto* queue = engine::GameObject::Create("AnimationQueue")->AddComponent<AnimationQueueManager>();
            manager = DialogLayerTemplate::Build(nullptr)->GetComponent<DialogManager>();
            // No scene fills these two fields here, so they are set by hand before the first frame
            // runs.
            manager->UiCamera = camera;
            manager->CurrentAnimationQueueManager = queue;
        });
        frames.Step();
    }
    void TearDown() override {
        BuildSettings::Set(NetworkHelper::kOfflineSetting, "false");
        engine::net::Reachability::SetOnline(true);
        TranslationHelper::Reset();
    }
    // Looks the dialog up afresh through the manager's guard, so after a close it gives null
    // instead of an old pointer. Callers that click on the result need a dialog to be open.
    NoConnectionDialog* Open() {
        engine::GameObject* object = manager->NoConnectionGuard().get();
        return object ? object->GetComponent<NoConnectionDialog>() : nullptr;
    }

    testing_support::FrameStepper frames;
    DialogManager* manager = nullptr;
};

TEST_F(NoConnectionDialogTest, TheTextsFollowReachabilityAndAGivenTextReplacesOnlyTheMessage) {
    struct Case {
        bool online;
        std::string text;
        std::string title;
        std::string message;
    };
    // The four rows cross both network states with an empty and a given text. Offline with
    // "Paused" keeps the title strNoConn but shows Paused as the message, so only an empty text
    // lets reachability choose the message.
    const Case cases[] = {{true, "", "strConnectionErrorTitle", "strMightProblem"},
                          {false, "", "strNoConn", "strProb"},
                          {false, "Paused", "strNoConn", "Paused"},
                          {true, "Paused", "strConnectionErrorTitle", "Paused"}};
    for (const Case& c : cases) {
        engine::net::Reachability::SetOnline(c.online);
        manager->ShowNoConnectionDialog(nullptr, c.text);
        NoConnectionDialog* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->TitleText->text(), c.title);
        EXPECT_EQ(dialog->MessageText->text(), c.message);
        dialog->OkClicked();
        // The closing takes time. The guard must be empty before the next row, because a request
        // made while a dialog is open is dropped and the old texts would be read again.
        frames.Run(0.6);
        EXPECT_EQ(Open(), nullptr);
    }
}

TEST_F(NoConnectionDialogTest, TwoRequestsOpenOneDialogAndItsHandlerRunsOnClose) {
    int closed = 0;
    int dropped = 0;
    manager->ShowNoConnectionDialog([&] { ++closed; }, "");
    // The Ref doubles as a probe: it holds the same object while the dialog lives and turns false
    // once that object is destroyed.
    engine::Ref<engine::GameObject> first = manager->NoConnectionGuard();
    manager->ShowNoConnectionDialog([&] { ++dropped; }, "");
    EXPECT_EQ(manager->NoConnectionGuard().get(), first.get());
    frames.Run(0.5);
    EXPECT_EQ(manager->ActiveDialogCounter(), 1);
    Open()->CancelClicked();
    frames.Run(0.6);
    EXPECT_EQ(closed, 1);
    // The second request's handler is dropped with the request, not queued or added to the first,
    // so it must not run even when the open dialog closes.
    EXPECT_EQ(dropped, 0);
    EXPECT_FALSE(first);
    // Closed, the next request opens a new one.
    manager->ShowNoConnectionDialog(nullptr, "");
    EXPECT_NE(Open(), nullptr);
}

TEST_F(NoConnectionDialogTest, TheShownDialogIsAPanelOverTheDimmer) {
    manager->ShowNoConnectionDialog(nullptr, "");
    frames.Run(0.6);
    auto& renderer = frames.engine().GetSystem<engine::Renderer>();
    // Column 202 is the middle of the 405 wide screen and row 330 lies 30 off the middle of 720,
    // so the sample falls inside the panel, which must be light there.
    const engine::Color centre = renderer.PixelAt(202, 330);
    EXPECT_GT(centre.r, 0.85f);
    EXPECT_GT(centre.b, 0.85f);
    // Around the panel the dimmer darkens the screen.
    const engine::Color corner = renderer.PixelAt(5, 5);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.5f);
}

}  // namespace
}  // namespace game
