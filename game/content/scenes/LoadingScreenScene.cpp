/*
 * Sets up the start-up scene by creating three things in turn: the scene-loading object, the
 * rotation manager and the loading screen. The last two take references out of the first, so it
 * has to be instantiated before them.
 */
#include "game/content/scenes/LoadingScreenScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/content/shell/SceneLoadingTemplate.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/shell/scenes/SceneLoading.h"
#include "game/shell/scenes/SceneManager.h"
#include "game/shell/screen/AutoRotateManager.h"
#include "game/shell/startup/LoadingScreen.h"

namespace game {

void LoadingScreenScene::Build() {
    engine::Engine& engine = engine::Engine::Get();
    engine::GameObject* loadingObject = engine.Instantiate(SceneLoadingTemplate::kName);
    if (!loadingObject) {
        // The build carries on after this error: the other two objects are still created, with
        // their camera and script references left unset.
        LogManager::Error(LogTags::SCENE, "LoadingScreenScene > The scene-loading object could not be built");
    }
    // Locks the rotation to what the first camera shows, and stays for the whole run.
    if (!AutoRotateManager::_currentAutoRotateManager) {
        auto* rotate = engine::GameObject::Create("AutoRotateManager")->AddComponent<AutoRotateManager>();
        // Both a failed loading object and a missing camera child end up as null here, and
        // LoadingCamera is then not assigned.
        if (engine::Transform* camera =
                loadingObject ? loadingObject->transform()->Find("SceneLoadingCamera") : nullptr) {
            rotate->LoadingCamera = camera->gameObject()->GetComponent<engine::Camera>();
        }
    }
    auto* screen = engine::GameObject::Create("LoadingScreen")->AddComponent<LoadingScreen>();
    if (loadingObject) {
        screen->SceneLoadingScript = loadingObject->GetComponent<SceneLoading>();
    }
}

void LoadingScreenScene::Register(engine::Engine& engine) {
    // Build instantiates this template by name, so it has to be registered before the scene is
    // first built.
    SceneLoadingTemplate::Register(engine);
    engine.RegisterScene(kName, [](engine::Scene&) { Build(); });
    // The restarts pass through an empty scene while the progress splash covers the screen.
    engine.RegisterScene(SceneManager::GetSceneName(SceneName::RefreshingProgress), [](engine::Scene&) {});
}

}  // namespace game
