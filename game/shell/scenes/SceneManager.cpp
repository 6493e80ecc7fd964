/*
 * Carries out scene changes through static state shared by the whole program. A request first
 * finds the scene-loading component, then passes three guards (component present, no change
 * running, scene known to the engine), and only then replaces the context and the two scene names
 * and hands over to the component's Show. A refused request therefore leaves the context and names
 * as they were. Two separate name tables serve the logs and the engine's scene lookup.
 */
#include "game/shell/scenes/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/shell/scenes/SceneLoading.h"

namespace game {

namespace {
// Puts the statics back to their starting values on a reset, with a fresh context rather than
// null. SceneLoaded belongs to SceneLoading but is reset along with them.
const bool registered = engine::StaticReset::Register(ResetLayer::Shell, "SceneManager", [] {
    SceneManager::CurrentApplicationContext = std::make_shared<ApplicationContext>();
    SceneManager::LoadingSceneScript.reset();
    SceneManager::OldSceneName = SceneName::InitialLoading;
    SceneManager::CurrentSceneName = SceneName::InitialLoading;
    SceneLoading::SceneLoaded = true;
});
}  // namespace

const char* SceneNameText(SceneName name) {
    switch (name) {
        case SceneName::GamePlay:
            return "GamePlay";
        case SceneName::Map:
            return "Map";
        case SceneName::Loader:
            return "Loader";
        case SceneName::OnlineLoader:
            return "OnlineLoader";
        case SceneName::InitialLoading:
            return "InitialLoading";
        case SceneName::ForcedUpdate:
            return "ForcedUpdate";
        case SceneName::ForcedRestart:
            return "ForcedRestart";
        case SceneName::RefreshingProgress:
            return "RefreshingProgress";
        case SceneName::MarketingLoaderScene:
            return "MarketingLoaderScene";
        case SceneName::MainScene:
            return "MainScene";
        case SceneName::None:
            return "None";
    }
    // Reached only for a number outside the enumeration, since the switch returns for each named
    // value.
    return "MainScene";
}

std::string SceneManager::GetSceneName(SceneName name) {
    switch (name) {
        case SceneName::GamePlay:
            return "GamePlayScene";
        case SceneName::Map:
            return "MapScene";
        case SceneName::Loader:
            return "LoaderScene";
        case SceneName::OnlineLoader:
            return "OnlineLoaderScene";
        case SceneName::InitialLoading:
            return "LoadingScreenScene";
        case SceneName::ForcedUpdate:
            return "ForceUpdate";
        case SceneName::ForcedRestart:
            return "ForceRestart";
        case SceneName::RefreshingProgress:
            return "RefreshingProgress";
        case SceneName::MarketingLoaderScene:
            return "MarketingLoaderScene";
        // MainScene and None both land here, so the engine check for a None request looks up the
        // main scene.
        default:
            return "MainScene";
    }
}

// Looks the component up by tag and keeps it, so later calls return at once while it lives. Until
// it is found, each call searches and logs again.
void SceneManager::FindLoadingSceneScript() {
    if (LoadingSceneScript) {
        return;
    }
    if (auto* object = engine::GameObject::FindWithTag(SceneLoading::kTag)) {
        LoadingSceneScript = object->GetComponent<SceneLoading>();
    }
    LogManager::Debug(LogTags::SCENE, "Scene Manager > Loading scene script found: {0}",
                      static_cast<bool>(LoadingSceneScript));
}

// Answers false when no component is found, so false alone does not mean that LoadLevel would
// accept a request.
bool SceneManager::IsSceneLoading() {
    FindLoadingSceneScript();
    return LoadingSceneScript && LoadingSceneScript->IsSceneLoading();
}

void SceneManager::LoadLevel(SceneName newScene, std::shared_ptr<ApplicationContext> context,
                             std::function<void()> onComplete) {
    FindLoadingSceneScript();
    SceneLoading* loading = LoadingSceneScript.get();
    if (!loading) {
        LogManager::Error(LogTags::SCENE, "Scene Manager > No scene loading component, {0} is not loaded",
                          SceneNameText(newScene));
        return;
    }
    if (loading->IsSceneLoading()) {
        LogManager::Warning(LogTags::SCENE, "Scene Manager > A scene change runs, {0} is ignored",
                            SceneNameText(newScene));
        return;
    }
    auto* engine = engine::Engine::Current();
    if (!engine || !engine->HasScene(GetSceneName(newScene))) {
        LogManager::Error(LogTags::SCENE, "Scene Manager > The game has no scene {0}, the request is dropped",
                          GetSceneName(newScene));
        return;
    }
    // A null context is replaced by a default one, so neither the static nor Show receives null.
    CurrentApplicationContext = context ? std::move(context) : std::make_shared<ApplicationContext>();
    // The old name must be taken before the new one overwrites it: going from Map to GamePlay
    // leaves Map as old and GamePlay as current.
    OldSceneName = CurrentSceneName;
    CurrentSceneName = newScene;
    LogManager::Debug(
        LogTags::SCENE,
        "Scene Manager > ******************************* SCENE IS GOING TO CHANGE FROM: {0} >>>>>>> {1} ",
        SceneNameText(OldSceneName), SceneNameText(CurrentSceneName));
    loading->Show(CurrentApplicationContext, newScene, OldSceneName, std::move(onComplete));
}

}  // namespace game
