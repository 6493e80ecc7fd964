/*
 * Runs the first scene as a chain: Awake asks for the resolution change, its callback starts the
 * splash and the start routine, and that routine makes the application context and then hands over
 * to GameStarterHelper. The splash is optional, the rest is not. The context is made before the
 * hand-over, so it exists when the start-up sequence begins.
 */
#include "game/shell/startup/LoadingScreen.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/services/HelperLocator.h"
#include "game/shell/lifecycle/VellGameApplicationContext.h"
#include "game/shell/loading/AsyncSceneLoader.h"
#include "game/shell/scenes/SceneLoading.h"
#include "game/shell/screen/ResolutionScaler.h"
#include "game/shell/startup/GameStarterHelper.h"

namespace game {

void LoadingScreen::Awake() {
    SetResolutionAndStartGame();
}

void LoadingScreen::SetResolutionAndStartGame() {
    // The callback goes through a Ref and tests it, so a result that comes after the screen is
    // destroyed is dropped.
    engine::Ref<LoadingScreen> self(this);
    ResolutionScaler::SetResolution([self](const std::string& from, float waitTime) {
        if (auto* screen = self.get()) {
            screen->OnResolutionReady(from, waitTime);
        }
    });
}

void LoadingScreen::OnResolutionReady(const std::string& /*from*/, float /*waitTime*/) {
    if (auto* loading = SceneLoadingScript.get()) {
        if (auto* camera = loading->SceneLoadingCamera.get()) {
            // Depth only: whatever the cameras below drew shows through where the splash does not cover.
            camera->setClearFlags(engine::Camera::ClearFlags::Nothing);
        }
        // Started on the loading object, not on this component, so the splash routine belongs to
        // the object it animates.
        loading->StartCoroutine(loading->ShowInitialSplash(), "initial splash");
    } else {
        LogManager::Error(LogTags::SCENE,
                          "LoadingScreen > No scene loading object, starting without a splash");
    }
    StartCoroutine(StartTheGameWithConsent(), "start the game");
}

engine::Routine LoadingScreen::StartTheGameWithConsent() {
    // Two frames pass before the context is made and two more before the hand-over, which gives
    // the splash started just before this routine frames to run in.
    co_yield engine::WaitNextFrame{};
    co_yield engine::WaitNextFrame{};
    CreateApplicationContext();
    co_yield engine::WaitNextFrame{};
    co_yield engine::WaitNextFrame{};
    LoadNextScene();
}

void LoadingScreen::CreateApplicationContext() {
    engine::GameObject* context = engine::GameObject::Create(kAppContextName);
    context->AddComponent<VellGameApplicationContext>();
    engine::Engine::Get().DontDestroyOnLoad(context);
}

void LoadingScreen::StartTheGame() {
    HelperLocator::GameStarterHelper().StartGameFromBeginning();
}

void LoadingScreen::LoadNextScene() {
    if (_sceneStartedLoading) {
        return;
    }
    // Set before the hand-over, so a call made from inside it returns too.
    _sceneStartedLoading = true;
    StartTheGame();
}

engine::Routine LoadingScreen::LoadingScene(std::string name) {
    std::shared_ptr<ISceneLoadOperation> load = AsyncSceneLoader::LoadSceneAsync(name);
    if (!load) {
        co_return;
    }
    load->setAllowSceneActivation(true);
    while (!load->isDone()) {
        // Looked up again on each frame, as the bar may be missing or go away during the load.
        if (auto* bar = loadingProgress.get()) {
            bar->setFillAmount(load->progress());
        }
        co_yield engine::WaitNextFrame{};
    }
}

}  // namespace game
