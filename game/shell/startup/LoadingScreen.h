#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"

namespace game {

class SceneLoading;

// The first scene's component: lowers the rendering resolution, shows the splash, makes the
// application-context object that lives for the whole run and hands over to the start-up sequence.
class LoadingScreen : public engine::Component {
public:
    static constexpr const char* kAppContextName = "QuilletAppContext";

    engine::Ref<SceneLoading> SceneLoadingScript;
    // Only the asynchronous loader, which nothing calls, fills it.
    engine::Ref<engine::Image> loadingProgress;

    void Awake() override;

    void SetResolutionAndStartGame();
    void OnResolutionReady(const std::string& from, float waitTime);
    engine::Routine StartTheGameWithConsent();
    void CreateApplicationContext();
    void StartTheGame();
    // The same hand-over as the routine's last step, at most once.
    void LoadNextScene();
    engine::Routine LoadingScene(std::string name);

    bool sceneStartedLoading() const { return _sceneStartedLoading; }

private:
    bool _sceneStartedLoading = false;
};

}  // namespace game
