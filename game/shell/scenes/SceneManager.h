#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/shell/scenes/ApplicationContext.h"
#include "game/shell/scenes/SceneName.h"

namespace game {

class SceneLoading;

// The scene switcher: remembers the current and the previous scene, ignores a request while a change
// runs, and hands each request to the scene-loading component of the first scene.
class SceneManager {
public:
    // The one way to change scene. Dropped (logged, onComplete never called) while a change runs,
    // without a scene-loading component, or for a scene the game does not have.
    static void LoadLevel(SceneName newScene, std::shared_ptr<ApplicationContext> context,
                          std::function<void()> onComplete);
    static bool IsSceneLoading();
    static std::string GetSceneName(SceneName name);
    static void FindLoadingSceneScript();

    static inline std::shared_ptr<ApplicationContext> CurrentApplicationContext =
        std::make_shared<ApplicationContext>();
    static inline engine::Ref<SceneLoading> LoadingSceneScript;
    static inline SceneName OldSceneName = SceneName::InitialLoading;
    static inline SceneName CurrentSceneName = SceneName::InitialLoading;
};

}  // namespace game
