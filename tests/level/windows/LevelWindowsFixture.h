/*
 * Brings up a headless scene with what the level windows need and gives tests short helpers to
 * wait for, press and inspect dialogs. SetUp starts the save-file services, binds the platform
 * factory, creates the renderer, registers the templates and then loads a scene whose callback,
 * Build, fills the pointers that the helpers use. A test shows a dialog through the dialog
 * manager, calls Settle so that plug-in answers and frames catch up, and fetches the window with
 * Active. TearDown unbinds the factory before it stops the services.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/android/DesktopVellPlugin.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "game/content/level/BoardScene.h"
#include "game/content/shell/AlertViewUITemplate.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/content/shell/DialogStage.h"
#include "game/content/windows/LevelWindowTemplates.h"
#include "game/content/windows/WindowLook.h"
#include "game/framework/Constants.h"
#include "game/framework/animation/AnimationQueueManager.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/level/board/BoardManager.h"
#include "game/level/ui/CanvasManager.h"
#include "game/level/ui/LevelManager.h"
#include "game/services/HelperLocator.h"
#include "game/services/ServiceBindings.h"
#include "game/services/data/GameResources.h"
#include "game/services/data/ILevelConfigHelper.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/pool/ObjectPool.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/alerts/AlertViewManager.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/resources/GameImageResource.h"
#include "tests/support/DialogTestTools.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/SaveFileServices.h"
#include "tests/support/TempDir.h"

namespace windows_test {

// The main scene as the level windows see it, headless on a 720 x 1280 target: the board rig with the
// level controller, a UI camera that draws the dialogs, the dialog layer, the preview brick pool, the
// canvas switcher, the services over a data folder of their own and the desktop plug-in stand-in.
class LevelWindowsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::StartSaveFileServices(dir.path());
        game::GameResources::SetRoot(engine::Resources::DefaultAssetsRoot());
        // The factory captures this fixture, so the binding must not outlive it; TearDown replaces
        // it with null.
        game::VellGameSDK::BindPlatform([this] {
            auto made =
                std::make_unique<engine::DesktopVellPlugin>(dir.path(), engine::DesktopPluginScript{});
            // The raw pointer is taken before ownership passes to the caller. The fixture only
            // borrows the plug-in, to script it and to wait for it.
            plugin = made.get();
            return made;
        });
        auto& e = frames.engine();
        std::string error;
        // A fatal failure here ends SetUp; gtest then skips the test body but still runs TearDown.
        ASSERT_TRUE(e.GetSystem<engine::Renderer>().CreateHeadless(720, 1280, &error)) << error;
        game::BoardScene::Register(e);
        game::LevelWindowTemplates::Register(e);
        game::AlertViewUITemplate::Register(e);
        game::DialogLayerTemplate::Register(e);
        e.RegisterScene("Windows", [this, &e](engine::Scene&) { Build(e); });
        e.LoadScene("Windows");
        // Build's pointers are null until the scene has been built, so a frame is stepped before
        // canvas is used.
        frames.Step();
        game::LevelManager::Instance()->CurrentCanvasManager = canvas;
        ASSERT_NE(game::VellGameSDK::Create(), nullptr);
        frames.Step();
    }
    void TearDown() override {
        // Unbound first, because the factory would write to the plugin member of a fixture that is
        // about to be destroyed.
        game::VellGameSDK::BindPlatform(nullptr);
        testing_support::StopSaveFileServices();
    }

    void Build(engine::Engine& e) {
        // The rig comes first: the stage is given the main camera, and the lookup of
        // "LevelManager" further down needs an object that this method does not create itself.
        rig = game::BoardScene::Build(e);
        const game::DialogStage stage = game::DialogStage::Build(e, engine::Camera::main());
        uiCamera = stage.uiCamera;
        manager = stage.manager;
        engine::GameObject* poolObject = engine::GameObject::Create("WindowBlockPool");
        auto* pool = poolObject->AddComponent<game::ObjectPool>();
        pool->prefab = "PreviewBlock";
        pool->PooledAmount = 0;
        manager->WindowBlockPool = poolObject;
        engine::GameObject::Create("AlertViewManager")->AddComponent<game::AlertViewManager>();
        canvas = engine::GameObject::Create("CanvasManager")->AddComponent<game::CanvasManager>();
        // The results of Find and GetComponent are used without a null check, so the scene must
        // hold a "LevelManager" object with a GameImageResource by now.
        auto* images = engine::GameObject::Find("LevelManager")->GetComponent<game::GameImageResource>();
        game::WindowLook::FillInventorySprites(*images);
    }

    // The dialog on screen now, as T (null when another kind or none).
    template <typename T>
    T* Active() {
        return testing_support::ActiveDialog<T>(manager);
    }
    // Lets the pop-ups appear, close and go.
    // The plug-in stand-in answers on its own thread: it gives what it owes (no test here holds an
    // answer back), then the frames deliver it.
    void Settle(double seconds = 0.8) {
        // Null as long as the factory has not run; then there is no answer to wait for and only
        // the frames run.
        if (plugin) {
            plugin->WaitIdle();
        }
        frames.Run(seconds);
    }
    static void Press(game::DialogScript* dialog, const std::string& path) {
        // ASSERT_NE returns from this helper only. A null dialog fails the test without being
        // dereferenced here, but the calling test goes on.
        ASSERT_NE(dialog, nullptr);
        testing_support::PressButton(dialog->transform(), path);
    }
    static game::InventoryHelper& Inventory() { return game::HelperLocator::InventoryHelper(); }
    static int Coins() { return Inventory().GetInventoryItemCount(game::InventoryItemType::Coin); }
    static void SetCoins(int n) { Inventory().SetInventoryItemCount(game::InventoryItemType::Coin, n); }
    static game::LevelData ReadLevel(int n) {
        // Returned by value, so a test can reshape its level freely. The level must be readable,
        // since the result is dereferenced unchecked.
        return *game::HelperLocator::LevelConfigHelper().ReadDefaultLevel(n);
    }
    void Video(bool ready, bool completes) {
        // Reads the current script and writes it back with two flags changed, so its other
        // settings stay. The change holds for later videos until the next call.
        engine::DesktopPluginScript script = plugin->Script();
        script.rewardedReady = ready;
        script.rewardedCompletes = completes;
        plugin->SetScript(script);
    }
    // Whether the toast of a translation key is on screen.
    static bool Toasted(const std::string& key) {
        auto* alerts = game::AlertViewManager::Instance();
        // The search goes by the translated text, not by the key. Without an alert manager the
        // answer is false.
        return alerts && alerts->Current(game::TranslationHelper::Instance().GetTextValue(key)) != nullptr;
    }
    void Shot(const std::string& name) {
        testing_support::KeepShot(frames.engine().GetSystem<engine::Renderer>(), name);
    }
    engine::Color Pixel(float x, float y) {
        return frames.engine().GetSystem<engine::Renderer>().ScreenPixel({x, y});
    }

    // Members are destroyed in reverse order, so the engine inside frames goes before the folder
    // it works on.
    testing_support::TempDir dir;
    testing_support::FrameStepper frames;
    game::BoardScene::Rig rig;
    // Borrowed pointers: Build sets the next three, the platform factory sets plugin, and the
    // fixture deletes none of them.
    engine::Camera* uiCamera = nullptr;
    game::DialogManager* manager = nullptr;
    game::CanvasManager* canvas = nullptr;
    engine::DesktopVellPlugin* plugin = nullptr;
};

}  // namespace windows_test
