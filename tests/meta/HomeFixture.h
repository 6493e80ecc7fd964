#pragma once

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "game/content/scenes/MainScene.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/framework/Constants.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/meta/home/HomeManager.h"
#include "game/meta/map/MapGroup.h"
#include "game/services/ServiceBindings.h"
#include "game/services/data/GameResources.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "tests/support/DialogTestTools.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

namespace meta_tests {

// The main scene as the game builds it, on a 720 x 1280 screen, with the services on a data folder of
// the test's own and the shipped assets.
class HomeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game::Constants::SetPersistentDataPath(dir.path().string());
        game::LogManager::SetDataFolder(dir.path());
        game::StoredPrefs::Open(dir.path());
        game::GameResources::SetRoot(engine::Resources::DefaultAssetsRoot());
        game::ServiceBindings::Install();
        game::ServiceBindings::BindSaveFileUsers();
        e().GetSystem<engine::Renderer>().SetScreenSize(720, 1280);
        e().GetSystem<engine::EventSystem>();
        game::DialogLayerTemplate::Register(e());
        game::MainScene::Register(e());
    }
    void TearDown() override {
        game::ServiceBindings::Uninstall();
        game::StoredPrefs::Close();
        game::LogManager::Shutdown();
    }

    // Levels 1 to highest unlocked, those below it passed with the given stars (default 3).
    static void SetProgress(int highest, const std::map<int, int>& stars = {}) {
        std::map<int, game::UserLevelData> levels;
        for (int n = 1; n <= highest; ++n) {
            const bool passed = n < highest;
            const auto it = stars.find(n);
            levels[n] = game::UserLevelData(n, passed ? (it == stars.end() ? 3 : it->second) : 0, 0, passed,
                                            true, true);
        }
        game::UserLevelDataHelper::UpdateBulkLevelData(levels);
    }

    // Builds the scene and steps until the map is built and has scrolled to the current level.
    void BuildHome() {
        e().LoadScene(game::MainScene::kName);
        frames.Run(1.5);
        ASSERT_NE(map(), nullptr);
    }

    // Keeps the last frame as a PNG when SCREENSHOT_DIR names a folder, so a person can look at it.
    void KeepShot(const std::string& name) { testing_support::KeepShot(renderer(), name); }

    engine::Engine& e() { return frames.engine(); }
    // Where a point of the home page lands on the screen, in pixels (y up).
    engine::Vector2 ToScreen(engine::Vector3 world) {
        auto* canvas = map()->gameObject()->GetComponentInParent<engine::Canvas>();
        return canvas ? canvas->rootCanvas()->WorldToScreen(world) : engine::Vector2{world.x, world.y};
    }
    engine::Input& input() { return e().GetSystem<engine::Input>(); }
    engine::Renderer& renderer() { return e().GetSystem<engine::Renderer>(); }
    game::MapGroup* map() { return game::MapGroup::Instance(); }
    game::HomeManager* home() { return game::HomeManager::Instance(); }

    testing_support::TempDir dir;
    testing_support::FrameStepper frames;
};

}  // namespace meta_tests
