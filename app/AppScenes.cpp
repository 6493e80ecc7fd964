/*
 * Gives the engine the builders for the scenes of a run and picks the first one by the options: a
 * developer scene goes before a level, and a level before the loading screen.
 */
#include "app/AppScenes.h"

#include "app/AppOptions.h"
#include "app/DevLevelRunner.h"
#include "app/DeveloperTools.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/content/scenes/LoadingScreenScene.h"
#include "game/content/scenes/MainScene.h"
#include "game/shell/startup/GameStarter.h"

std::string AppScenes::Register(engine::Engine& engine, const AppOptions& options, std::string& error) {
    game::LoadingScreenScene::Register(engine);
    game::MainScene::Register(engine);
    engine.RegisterScene(game::MainScene::kName, [&engine](engine::Scene&) {
        game::MainScene::Build(engine);
        DeveloperTools::AddToMainScene();
    });
    if (!options.scene.empty()) {
        return DeveloperTools::RegisterScene(engine, options.scene, error);
    }
    if (options.level) {
        // The development path: the main scene with the level opened through the level controller.
        const int levelNo = *options.level;
        // The builder holds levelNo by copy, so it does not lean on options; the engine is held by
        // reference and must outlive it.
        engine.RegisterScene(kLevelScene, [&engine, levelNo](engine::Scene&) {
            game::GameStarter::StartWithoutSequence();
            game::MainScene::Build(engine);
            DeveloperTools::AddToMainScene();
            auto* runner = engine::GameObject::Create("DevLevelRunner")->AddComponent<DevLevelRunner>();
            // Has to be set before the runner's Start reads it, or level 1 opens.
            runner->firstLevel = levelNo;
        });
        return kLevelScene;
    }
    return game::LoadingScreenScene::kName;
}
