/*
 * Builds the main scene for a test and takes the process-wide bindings down again afterwards.
 * SetUp points the paths and settings at the test's folder, installs the services and hooks,
 * prepares the renderer, and only then registers and loads the scene, which needs all of these.
 * Derived fixtures change it through two virtual methods, Draw and RegisterTemplates. The tests
 * then reach the running managers through short accessors and read the plug-in's records back from
 * the data folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/android/DesktopVellPlugin.h"
#include "engine/android/PluginRecords.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/content/framework/ToastMessageTemplate.h"
#include "game/content/scenes/MainScene.h"
#include "game/content/shell/AlertViewUITemplate.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/content/shell/NoConnectionDialogTemplate.h"
#include "game/content/windows/LevelWindowTemplates.h"
#include "game/framework/Constants.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/framework/settings/BuildSettings.h"
#include "game/framework/tasks/TaskManager.h"
#include "game/level/board/BoardManager.h"
#include "game/level/ui/CanvasManager.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/ui/PlayPage.h"
#include "game/services/HelperLocator.h"
#include "game/services/ServiceBindings.h"
#include "game/services/data/GameResources.h"
#include "game/services/data/ILevelConfigHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/FrameStepper.h"

namespace level_test {

// The main scene over the services of a data folder of its own, the plug-in stand-in recording the
// analytics, and an engine on the manual clock. Offline unless a test says otherwise.
class LevelFlowFixture : public ::testing::Test, protected services_test::ServicesFixture {
protected:
    void SetUp() override {
        game::Constants::SetPersistentDataPath(dir.path().string());
        game::GameResources::SetRoot(engine::Resources::DefaultAssetsRoot());
        // The setting is a process-wide string. A test may switch it to "false" for itself, and
        // TearDown leaves it at "false".
        game::BuildSettings::Set(game::NetworkHelper::kOfflineSetting, "true");
        game::DataService::StartNewRun();
        game::ServiceBindings::Install();
        game::ServiceBindings::BindSaveFileUsers();
        game::LevelManager::BindLevelPlayHooks();
        game::TaskManager::Prepare();
        // The maker captures this fixture, so TearDown has to unbind it before the fixture is
        // gone.
        game::VellGameSDK::BindPlatform([this] {
            return std::make_unique<engine::DesktopVellPlugin>(dir.path(), engine::DesktopPluginScript{});
        });
        auto& e = frames.engine();
        if (Draw()) {
            std::string error;
            // A failure here ends SetUp, and the framework then skips the test body but still runs
            // TearDown.
            ASSERT_TRUE(e.GetSystem<engine::Renderer>().CreateHeadless(405, 720, &error)) << error;
        } else {
            e.GetSystem<engine::Renderer>().SetScreenSize(405, 720);
        }
        game::AlertViewUITemplate::Register(e);
        // This virtual call works because SetUp runs after construction. From a constructor the
        // derived fixture's version would not be reached.
        RegisterTemplates(e);
        game::MainScene::Register(e);
        e.RegisterScene("LevelFlow", [&e](engine::Scene&) {
            game::MainScene::Build(e);
            // The SDK object is created inside the scene, after the platform maker was bound
            // above.
            engine::GameObject::Create("VellGameSDK")->AddComponent<game::VellGameSDK>();
        });
        e.LoadScene("LevelFlow");
        frames.Step();
    }
    void TearDown() override {
        // The scene is still alive at this point: the engine belongs to frames, which goes only
        // with the fixture itself.
        game::ServiceBindings::Uninstall();
        game::VellGameSDK::BindPlatform(nullptr);
        game::BuildSettings::Set(game::NetworkHelper::kOfflineSetting, "false");
    }
    virtual bool Draw() const { return false; }
    // More templates for the scene (the dialog layer and the windows, say) before it is built.
    virtual void RegisterTemplates(engine::Engine&) {}

    // These accessors follow the static instances without a null check, so they are for use after
    // SetUp has loaded the scene.
    game::LevelManager& level() { return *game::LevelManager::Instance(); }
    game::CanvasManager& canvas() { return *level().CurrentCanvasManager; }
    game::PlayPage& page() { return *canvas().CurrentPlayPage; }
    game::BoardManager& board() { return *game::BoardManager::Instance(); }
    bool PlayPageShown() const {
        return game::LevelManager::Instance()
            ->CurrentCanvasManager->CurrentPlayPage->gameObject()
            ->activeSelf();
    }
    bool HomeShown() const {
        return game::LevelManager::Instance()->CurrentCanvasManager->CurrentMainPage->activeSelf();
    }
    // A level that cannot be read is reported with its number, and the test goes on with an empty
    // LevelData instead of stopping.
    game::LevelData Level(int n) {
        auto data = game::HelperLocator::LevelConfigHelper().ReadDefaultLevel(n);
        EXPECT_TRUE(data.has_value()) << n;
        return data.value_or(game::LevelData{});
    }
    // The plug-in calls of one kind, each as its level name or event id.
    std::vector<std::string> Records(const std::string& call) const {
        // The file is read afresh on each call, so the list holds what was recorded up to now. A
        // record with a level gives that name, such as "0_1" for type 0 and number 1; one without
        // gives its event id, or an empty string if it has neither.
        std::vector<std::string> out;
        for (const auto& r : engine::PluginRecords::Read(dir / engine::PluginRecords::kFileName, call)) {
            out.push_back(r.contains("level") ? r.value("level", "") : r.value("eventId", ""));
        }
        return out;
    }

    // A member of this class, so the engine is destroyed before the base fixture and its data
    // folder.
    testing_support::FrameStepper frames;
};

// The same scene with the dialog layer and the level windows, for tests of what stands over the board.
class LevelWindowsFlowFixture : public LevelFlowFixture {
protected:
    // Runs from SetUp before the scene is registered. With these windows present, the flows go
    // through them instead of past a missing window.
    void RegisterTemplates(engine::Engine& e) override {
        game::DialogLayerTemplate::Register(e);
        game::LevelWindowTemplates::Register(e);
        game::ToastMessageTemplate::Register(e);
        game::NoConnectionDialogTemplate::Register(e);
    }
    game::DialogManager& dialogs() { return *game::DialogManager::Instance; }
};

}  // namespace level_test
