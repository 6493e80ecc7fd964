#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/Routine.h"
#include "game/shell/scenes/ApplicationContext.h"
#include "game/shell/scenes/InternetRequiredShowReason.h"
#include "game/shell/scenes/SceneName.h"
#include "game/shell/scenes/SplashType.h"
#include "game/shell/scenes/TransitionState.h"

namespace game {

class HintController;
class SceneLoadingBackground;
class SplashDialogManager;
class SplashImageLoader;

// The transition between scenes, on an object of the first scene kept for the whole run: the splash
// (start-up and the progress refresh) or the hint overlay (every other change). SceneLoaded tells when
// the new main scene has built itself; the splash hides only then.
class SceneLoading : public engine::Component {
public:
    static constexpr const char* kTag = "SceneLoading";
    static constexpr int DEFAULT_HINT_AMOUNT = 5;
    static constexpr float FadeInDur = 0.2f;
    static constexpr float FadeOutDur = 0.2f;
    // Past this the wait for the new scene gives up: reported, and the change goes on.
    static constexpr float kSceneReadyTimeout = 15.f;

    // True at process start; false from the start of a change to the main scene until it is built.
    static inline bool SceneLoaded = true;

    engine::Ref<engine::Camera> SceneLoadingCamera;
    engine::Ref<SplashImageLoader> SplashImageLoaderScript;
    engine::Ref<SplashDialogManager> SplashDialogManagerScript;
    engine::Ref<engine::GameObject> SceneLoadingGO;
    engine::Ref<engine::SpriteRenderer> BackgroundGO;
    engine::Ref<engine::SpriteRenderer> HintSpriteGO;
    engine::Ref<engine::SpriteRenderer> HintSpriteGlowGO;
    engine::Ref<engine::SpriteRenderer> LoadingSpriteGO;
    engine::Ref<HintController> IlvoSwingScript;
    engine::Ref<HintController> RotorHintScript;
    engine::Ref<engine::TextMesh> HintText;
    engine::Ref<SceneLoadingBackground> BackgroundScript;

    TransitionState State = TransitionState::None;

    void Awake() override;
    void Update() override;

    bool IsSceneLoading() const { return _isSceneLoading; }

    void Show(std::shared_ptr<ApplicationContext> context, SceneName newSceneName, SceneName oldSceneName,
              std::function<void()> onComplete);
    engine::Routine ShowInitialSplash();
    engine::Routine ShowSplash(SplashType type);
    engine::Routine HideSplash();
    engine::Routine LoadNextScene(std::string oldSceneName, std::string sceneName);
    void ArrangeForOrientation(bool force);
    void ShowInternetConnectionRequiredDialog();
    void HideInternetConnectionRequiredDialog();

    void ShowStaticLoading();
    engine::Routine HideStaticLoading(int waitFrames);
    void ShowDeviceBannedDialog();
    bool IsSplashLoading(SceneName newSceneName, SceneName oldSceneName) const;
    void PerformSceneLoadingJobs() {}
    engine::SpritePtr GetLifeChallengeHintSprite() const;

    static bool ShouldShowInternetRequiredDialog(const std::string& sceneName);
    static std::string GetDefaultHint(int id);

private:
    engine::Routine LoadLevelWithSplash(SceneName newSceneName, SceneName oldSceneName,
                                        std::function<void()> onComplete);
    engine::Routine LoadLevel(std::shared_ptr<ApplicationContext> context, SceneName newSceneName,
                              SceneName oldSceneName, std::function<void()> onComplete);
    void ArrangeHintSprite(int level);
    void ArrangeHintSpriteForEndLevel(const ApplicationContext& context);
    void ArrangeHintForIlvo();
    void LayoutPinwheel();
    void LayoutRotor();
    void LayoutSaveYourProgress();
    void FadeOverlay(float from, float to, float duration);
    void SetCamera(bool on);

    bool _isSceneLoading = false;
    int _requiredMapId = -1;
    bool _isPortrait = true;
    float _portraitCameraSize = 5.f;
};

}  // namespace game
