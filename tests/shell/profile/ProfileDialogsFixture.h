/*
 * Sets up a scene with a dialog manager, toasts and avatar pictures for each test, and gives the
 * tests helpers to work with it. SetUp starts the services, creates the render target and
 * registers the templates before it loads the scene, whose Build fills the pointers below. A
 * typical test opens a dialog through the manager, calls Settle, finds the dialog with Active,
 * presses buttons by their path and then compares the stored name.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/Reachability.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "game/content/shell/AlertViewTemplate.h"
#include "game/content/shell/AlertViewUITemplate.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/content/shell/DialogStage.h"
#include "game/content/shell/ProfileDialogTemplates.h"
#include "game/framework/Constants.h"
#include "game/framework/animation/AnimationQueueManager.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/HelperLocator.h"
#include "game/services/ServiceBindings.h"
#include "game/services/data/GameResources.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/alerts/AlertViewManager.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/resources/GameImageResource.h"
#include "tests/support/DialogTestTools.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/SaveFileServices.h"
#include "tests/support/TempDir.h"

namespace profile_test {

// The dialog layer of the main scene, headless on a 720 x 1280 target, with the toasts, the avatar
// pictures and the services over a data folder of their own.
class ProfileDialogsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first so that everything built later finds its services, with saves going to this
        // test's own folder.
        testing_support::StartSaveFileServices(dir.path());
        game::GameResources::SetRoot(engine::Resources::DefaultAssetsRoot());
        auto& e = frames.engine();
        std::string error;
        // A failure here leaves SetUp before the scene is loaded; the test body is then skipped,
        // so the null pointers are not used.
        ASSERT_TRUE(e.GetSystem<engine::Renderer>().CreateHeadless(720, 1280, &error)) << error;
        game::AlertViewTemplate::Register(e);
        game::AlertViewUITemplate::Register(e);
        game::DialogLayerTemplate::Register(e);
        game::ProfileDialogTemplates::Register(e);
        e.RegisterScene("Profile", [this, &e](engine::Scene&) { Build(e); });
        e.LoadScene("Profile");
        frames.Step();
    }
    void TearDown() override {
        // The connection state is static and outlives the test; without this, an offline test
        // would leave the next one offline.
        engine::net::Reachability::SetOnline(true);
        testing_support::StopSaveFileServices();
    }

    void Build(engine::Engine& e) {
        const game::DialogStage stage = game::DialogStage::Build(e);
        stage.ClearWith(engine::Color::FromBytes(0x14, 0x1B, 0x33));
        uiCamera = stage.uiCamera;
        manager = stage.manager;
        alerts = engine::GameObject::Create("AlertViewManager")->AddComponent<game::AlertViewManager>();
        images = engine::GameObject::Create("LevelManager")->AddComponent<game::GameImageResource>();
        game::ProfileDialogTemplates::FillAvatarSprites(*images);
    }

    // The manager's active dialog as a T. Callers check for null before using it.
    template <typename T>
    T* Active() {
        return testing_support::ActiveDialog<T>(manager);
    }
    void Settle(double seconds = 0.8) { frames.Run(seconds); }
    // The assertion leaves only this helper when the dialog is null: the failure is recorded, but
    // the calling test goes on.
    static void Press(engine::Component* dialog, const std::string& path) {
        ASSERT_NE(dialog, nullptr);
        testing_support::PressButton(dialog->transform(), path);
    }
    // Looks the toast up by its translated text, so callers pass the translation key.
    bool Toasted(const std::string& key) {
        return alerts->Current(game::TranslationHelper::Instance().GetTextValue(key)) != nullptr;
    }
    // Reads from the persister and not from the dialog, so it shows what was really stored.
    static game::NameData StoredName() { return game::HelperLocator::GetIDataPersister().GetNameData(); }
    static void StoreName(const game::NameData& data) {
        game::HelperLocator::GetIDataPersister().SetNameData(data, false);
    }
    // Here y counts up from the bottom of the screen, so a point 905 below the top of the 1280
    // target is at 375.
    engine::Color Pixel(float x, float y) {
        return frames.engine().GetSystem<engine::Renderer>().ScreenPixel({x, y});
    }
    void Shot(const std::string& name) {
        testing_support::KeepShot(frames.engine().GetSystem<engine::Renderer>(), name);
    }

    // Declared before the engine so that it is destroyed after it: members go in reverse order.
    testing_support::TempDir dir;
    testing_support::FrameStepper frames;
    // These belong to the scene's objects and are not deleted here.
    engine::Camera* uiCamera = nullptr;
    game::DialogManager* manager = nullptr;
    game::AlertViewManager* alerts = nullptr;
    game::GameImageResource* images = nullptr;
};

}  // namespace profile_test
