/*
 * Covers a scene change with the splash or the hint overlay, loads the new scene underneath and
 * uncovers it when SceneLoaded is true or the wait runs out. Show chooses the path, and both paths
 * run as coroutines that meet in LoadNextScene. State records which picture is up; LoadLevel uses
 * it to decide what to fade in, and ArrangeForOrientation to repeat the right layout when the
 * screen turns. SceneLoaded has to be cleared before LoadNextScene starts, because that routine
 * only waits for it.
 */
#include "game/shell/scenes/SceneLoading.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/tween/RenderTweens.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/framework/utils/Statistics.h"
#include "game/services/HelperLocator.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/translation/LanguageManagerWrapper.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/scenes/HintController.h"
#include "game/shell/scenes/HintType.h"
#include "game/shell/scenes/SceneLoadingBackground.h"
#include "game/shell/scenes/SceneManager.h"
#include "game/shell/scenes/SplashDialogManager.h"
#include "game/shell/scenes/SplashImageLoader.h"
#include "game/shell/screen/OrientationManager.h"

namespace game {

namespace {

// Where the overlay is parked while it is not in use.
constexpr engine::Vector3 kAway{1000.f, 1000.f, 1000.f};
constexpr int kFramesAfterLoad = 5;

// A missing picture is logged and comes back as null, so the caller ends up setting an empty
// sprite and the transition carries on.
engine::SpritePtr SpriteAt(const std::string& path) {
    auto sprite = engine::Engine::Get().GetSystem<engine::SpriteRegistry>().Get(path);
    if (!sprite) {
        LogManager::Warning(LogTags::SCENE, "SceneLoading > No picture \"{0}\"", path);
    }
    return sprite;
}

// Works in local coordinates and keeps x and z, so a layout can move a part vertically without
// losing its depth. A null component is ignored.
void SetY(engine::Component* c, float y) {
    if (c) {
        const engine::Vector3 p = c->transform()->localPosition();
        c->transform()->setLocalPosition({p.x, y, p.z});
    }
}

void SetPosition(engine::Component* c, float x, float y) {
    if (c) {
        c->transform()->setLocalPosition({x, y, c->transform()->localPosition().z});
    }
}

void SetScale(engine::Component* c, float s) {
    if (c) {
        c->transform()->setLocalScale({s, s, s});
    }
}

void Enable(engine::Component* c, bool on) {
    if (c) {
        c->setEnabled(on);
    }
}

// A disabled renderer is skipped, so a part must be enabled before its fade is asked for;
// otherwise it keeps its old alpha and gets no tween.
void Fade(engine::SpriteRenderer* r, float from, float to, float duration) {
    if (r && r->enabled()) {
        r->setColor(r->color().WithAlpha(from));
        engine::RenderTweens::Fade(r, to, duration).SetEase(engine::Ease::InOutSine);
    }
}

void Fade(engine::TextMesh* t, float from, float to, float duration) {
    if (t && t->enabled()) {
        t->setColor(t->color().WithAlpha(from));
        engine::RenderTweens::Fade(t, to, duration).SetEase(engine::Ease::InOutSine);
    }
}

}  // namespace

void SceneLoading::Awake() {
    engine::Engine::Get().DontDestroyOnLoad(gameObject());
    SceneManager::LoadingSceneScript = this;
    _isPortrait = OrientationManager::IsPortrait(SceneLoadingCamera.get());
    // Read before ArrangeForOrientation overwrites the camera's size, since this value is the base
    // for both orientations from then on.
    _portraitCameraSize = OrientationManager::IsUltraWide() || !SceneLoadingCamera
                              ? 10.f
                              : SceneLoadingCamera->orthographicSize();
    ArrangeForOrientation(true);
}

void SceneLoading::Update() {
    ArrangeForOrientation(false);
}

void SceneLoading::ArrangeForOrientation(bool force) {
    auto* camera = SceneLoadingCamera.get();
    if (!camera) {
        return;
    }
    const bool portrait = OrientationManager::IsPortrait(camera);
    // Update calls this without force, so the work below runs only when the orientation flips. A
    // forced call applies the camera size and layout even without a flip.
    if (!force && portrait == _isPortrait) {
        return;
    }
    _isPortrait = portrait;
    // Landscape scales the stored portrait size by the aspect: a base of 10 and an aspect of 0.5
    // give 5. Starting from the stored base, not the camera's current size, keeps repeated turns
    // from adding up.
    camera->setOrthographicSize(
        portrait ? _portraitCameraSize : OrientationManager::GetPortraitAspect(camera) * _portraitCameraSize);
    // Only these three states have positions that depend on orientation; the others keep what they
    // were given when shown.
    switch (State) {
        case TransitionState::Pinwheel:
            LayoutPinwheel();
            break;
        case TransitionState::RandomRotor:
            LayoutRotor();
            break;
        case TransitionState::SaveYourProgress:
            LayoutSaveYourProgress();
            break;
        default:
            break;
    }
}

// The first loading scene counts only as the scene being left, while the progress refresh counts
// on either side of the change.
bool SceneLoading::IsSplashLoading(SceneName newSceneName, SceneName oldSceneName) const {
    return oldSceneName == SceneName::InitialLoading || newSceneName == SceneName::RefreshingProgress ||
           oldSceneName == SceneName::RefreshingProgress;
}

void SceneLoading::Show(std::shared_ptr<ApplicationContext> context, SceneName newSceneName,
                        SceneName oldSceneName, std::function<void()> onComplete) {
    if (IsSplashLoading(newSceneName, oldSceneName)) {
        StartCoroutine(LoadLevelWithSplash(newSceneName, oldSceneName, std::move(onComplete)), "splash");
    } else if (State != TransitionState::ProgressSplash) {
        StartCoroutine(LoadLevel(std::move(context), newSceneName, oldSceneName, std::move(onComplete)),
                       "overlay");
    }
}

void SceneLoading::SetCamera(bool on) {
    Enable(SceneLoadingCamera.get(), on);
}

engine::Routine SceneLoading::ShowInitialSplash() {
    State = TransitionState::InitialSplash;
    SetCamera(true);
    if (auto* overlay = SceneLoadingGO.get()) {
        overlay->SetActive(false);
    }
    if (auto* splash = SplashImageLoaderScript.get()) {
        splash->gameObject()->SetActive(true);
        splash->ShowInitialSplash();
    }
    co_return;
}

engine::Routine SceneLoading::ShowSplash(SplashType type) {
    const TransitionState target =
        type == SplashType::Progress ? TransitionState::ProgressSplash : TransitionState::InitialSplash;
    // A splash that is already up is not shown again. This lets the change out of the progress
    // refresh take over the splash left by the change into it.
    if (State == target) {
        co_return;
    }
    const TransitionState previous = State;
    State = target;
    SetCamera(true);
    if (auto* overlay = SceneLoadingGO.get()) {
        overlay->SetActive(false);
    }
    if (auto* splash = SplashImageLoaderScript.get()) {
        splash->gameObject()->SetActive(true);
        // The last argument is false when the initial splash is being replaced and true from every
        // other state. The routine waits here until the splash has finished showing.
        co_yield splash->ShowSplash(type, _isPortrait, previous != TransitionState::InitialSplash).Share();
    }
}

engine::Routine SceneLoading::HideSplash() {
    if (auto* splash = SplashImageLoaderScript.get()) {
        co_yield splash->HideSplash().Share();
    }
    // Fetched again because frames may have passed during the yield above.
    if (auto* splash = SplashImageLoaderScript.get()) {
        splash->gameObject()->SetActive(false);
    }
    SetCamera(false);
    State = TransitionState::None;
}

engine::Routine SceneLoading::LoadLevelWithSplash(SceneName newSceneName, SceneName oldSceneName,
                                                  std::function<void()> onComplete) {
    _isSceneLoading = true;
    // Refreshes _isPortrait before ShowSplash hands it to the splash.
    ArrangeForOrientation(true);
    const bool progress =
        oldSceneName == SceneName::RefreshingProgress || newSceneName == SceneName::RefreshingProgress;
    co_yield ShowSplash(progress ? SplashType::Progress : SplashType::Initial).Share();
    // Only the main scene is waited for on this path. For other scenes the flag keeps its value,
    // and if that is true the wait in LoadNextScene ends at once.
    if (newSceneName == SceneName::MainScene) {
        SceneLoaded = false;
    }
    co_yield LoadNextScene(SceneManager::GetSceneName(oldSceneName), SceneManager::GetSceneName(newSceneName))
        .Share();
    // Going into the progress refresh leaves the splash up and State at ProgressSplash. The next
    // change, out of the refresh, finds it there, loads behind it and hides it.
    if (newSceneName != SceneName::RefreshingProgress) {
        co_yield HideSplash().Share();
    }
    // Cleared before the callback, so code run from onComplete already sees IsSceneLoading as
    // false.
    _isSceneLoading = false;
    if (onComplete) {
        onComplete();
    }
}

bool SceneLoading::ShouldShowInternetRequiredDialog(const std::string& sceneName) {
    return sceneName == "MapScene";
}

// Loads the scene, lets a few frames pass, then holds the calling routine until SceneLoaded is
// true or the time limit is reached. Only the map scene brings up the internet notice during that
// wait.
engine::Routine SceneLoading::LoadNextScene(std::string oldSceneName, std::string sceneName) {
    // Nothing to unload before the load: every picture is drawn once at start-up and stays referenced.
    LogManager::Debug(LogTags::SCENE, "LoadNextScene > SceneName:{0}", sceneName);
    auto& engine = engine::Engine::Get();
    // A failed load is logged but does not end the routine; the wait below still runs, so the
    // caller always gets to take its cover down.
    if (!engine.LoadScene(sceneName)) {
        LogManager::Error(LogTags::SCENE, "LoadNextScene > No scene {0}", sceneName);
    }
    for (int i = 0; i < kFramesAfterLoad; ++i) {
        co_yield engine::WaitNextFrame{};
    }
    _requiredMapId = -1;
    const bool askForInternet = ShouldShowInternetRequiredDialog(sceneName);
    InternetRequiredShowReason reason = InternetRequiredShowReason::None;
    if (askForInternet && !NetworkHelper::CanConnect()) {
        reason = InternetRequiredShowReason::NoConnection;
        ShowInternetConnectionRequiredDialog();
    }
    auto& time = engine.time();
    // The notice deadline and the final limit run on different clocks. The final limit uses real
    // time, so it does not depend on how game time advances.
    double deadline = time.time() + 5.0;
    const double giveUp = time.realtimeSinceStartup() + kSceneReadyTimeout;
    while (!SceneLoaded) {
        if (time.realtimeSinceStartup() >= giveUp) {
            // A scene that never reports itself built must not keep the splash up for good.
            LogManager::Error(LogTags::SCENE, "LoadNextScene > {0} did not report itself loaded in {1} s",
                              sceneName, kSceneReadyTimeout);
            CrashReports::Record("SceneLoading", "Scene not loaded in time: " + sceneName, "");
            break;
        }
        if (askForInternet) {
            // Once the poor-connection notice is up, neither branch matches again, so it stays
            // until the loop ends.
            if (reason == InternetRequiredShowReason::None && time.time() > deadline) {
                reason = InternetRequiredShowReason::PoorConnectionTimeout;
                ShowInternetConnectionRequiredDialog();
            } else if (reason == InternetRequiredShowReason::NoConnection && NetworkHelper::CanConnect()) {
                reason = InternetRequiredShowReason::None;
                HideInternetConnectionRequiredDialog();
                // Gives a restored connection ten more seconds before the slow-connection notice.
                // If both clocks run alike, reconnecting 3 s into the wait moves the deadline to
                // 13 s, while reconnecting at 6 s moves it to 16 s, past the 15 s limit that then
                // ends the wait first.
                deadline = time.time() + 10.0;
            }
        }
        co_yield engine::WaitNextFrame{};
    }
    // Covers both ways out of the loop, and also a scene that was already loaded when the
    // no-connection notice went up.
    if (reason != InternetRequiredShowReason::None) {
        HideInternetConnectionRequiredDialog();
    }
    (void)oldSceneName;
}

// The splash's loading object gives way to the notice, and HideInternetConnectionRequiredDialog
// turns it back on. Without a dialog manager the need for a connection is only logged, and the
// wait goes on.
void SceneLoading::ShowInternetConnectionRequiredDialog() {
    if (auto* splash = SplashImageLoaderScript.get(); splash && splash->LoadingGO) {
        splash->LoadingGO->SetActive(false);
    }
    if (auto* notices = SplashDialogManagerScript.get()) {
        notices->ShowInternetConnectionRequiredDialog();
    } else {
        LogManager::Warning(LogTags::SCENE,
                            "SceneLoading > Internet required, but there is no splash dialog");
    }
}

void SceneLoading::HideInternetConnectionRequiredDialog() {
    if (auto* splash = SplashImageLoaderScript.get(); splash && splash->LoadingGO) {
        splash->LoadingGO->SetActive(true);
    }
    if (auto* notices = SplashDialogManagerScript.get()) {
        notices->HideInternetConnectionRequiredDialog();
    }
    _requiredMapId = -1;
}

void SceneLoading::ShowDeviceBannedDialog() {
    if (auto* splash = SplashImageLoaderScript.get(); splash && splash->LoadingGO) {
        splash->LoadingGO->SetActive(false);
    }
    if (auto* notices = SplashDialogManagerScript.get()) {
        notices->ShowDeviceBannedDialog();
    } else {
        LogManager::Warning(LogTags::SCENE, "SceneLoading > Device banned, but there is no splash dialog");
    }
}

engine::SpritePtr SceneLoading::GetLifeChallengeHintSprite() const {
    return SpriteAt("Images/Transition/hint_life_challenge");
}

// Id 0 has no case of its own and takes the default picture, as does a number outside 1 to 4. With
// cases 1 to 4 that makes five pictures, matching DEFAULT_HINT_AMOUNT.
std::string SceneLoading::GetDefaultHint(int id) {
    switch (id) {
        case 1:
            return "Images/Transition/hint_rotor_5";
        case 2:
            return "Images/Transition/hint_rotor_combo";
        case 3:
            return "Images/Transition/hint_tnt_7";
        case 4:
            return "Images/Transition/hint_tnt_combo";
        default:
            return "Images/Transition/hint_bucket_9";
    }
}

// ---- the hint overlay ----

void SceneLoading::FadeOverlay(float from, float to, float duration) {
    // The list can name parts that the current hint does not use, because Fade passes over
    // disabled ones. The two HintController hints are not included, so callers fade them
    // separately.
    Fade(BackgroundGO.get(), from, to, duration);
    Fade(LoadingSpriteGO.get(), from, to, duration);
    Fade(HintSpriteGO.get(), from, to, duration);
    Fade(HintSpriteGlowGO.get(), from, to, duration);
    Fade(HintText.get(), from, to, duration);
}

engine::Routine SceneLoading::LoadLevel(std::shared_ptr<ApplicationContext> context, SceneName newSceneName,
                                        SceneName oldSceneName, std::function<void()> onComplete) {
    _isSceneLoading = true;
    // Without a context of its own, the change reads the scene manager's current one. It is read
    // only before the first yield.
    const ApplicationContext& ctx = context ? *context : *SceneManager::CurrentApplicationContext;
    const int level = ctx.Get<int>(ApplicationContextKeys::LoadedLevel).value_or(0);
    if (auto* background = BackgroundScript.get()) {
        background->ArrangeForLevelButtonType();
    }
    ArrangeForOrientation(true);
    if (auto* overlay = SceneLoadingGO.get()) {
        overlay->SetActive(true);
        overlay->transform()->setPosition({0.f, 0.f, 0.f});
    }
    // The hint parts start switched off, and the arranging call below turns on or marks through
    // State what its hint needs.
    Enable(HintSpriteGO.get(), false);
    Enable(HintSpriteGlowGO.get(), false);
    Enable(HintText.get(), false);
    if (auto* ilvo = IlvoSwingScript.get()) {
        ilvo->Activate(false);
    }
    Enable(LoadingSpriteGO.get(), true);
    Enable(BackgroundGO.get(), true);
    SetCamera(true);
    DialogManager::BackButtonDisabled = false;

    // No stored hint type means the swing hint. The last branch takes PreLevel, the one type that
    // uses the level number.
    const auto hint = ctx.Get<HintType>(ApplicationContextKeys::SceneLoadingHintType);
    if (!hint || *hint == HintType::Ilvo) {
        ArrangeHintForIlvo();
    } else if (*hint == HintType::EndLevel) {
        ArrangeHintSpriteForEndLevel(ctx);
    } else {
        ArrangeHintSprite(level);
    }

    Fade(BackgroundGO.get(), 0.f, 1.f, FadeInDur);
    Fade(LoadingSpriteGO.get(), 0.f, 1.f, FadeInDur);
    // State was set by the arranging call just above. Ilvo and RandomRotor show their own objects,
    // so the plain hint picture stays off for them.
    if (State != TransitionState::Ilvo && State != TransitionState::RandomRotor) {
        Enable(HintSpriteGO.get(), true);
        Fade(HintSpriteGO.get(), 0.f, 1.f, FadeInDur);
    }
    if (State == TransitionState::SaveYourProgress) {
        Enable(HintSpriteGlowGO.get(), true);
        Fade(HintSpriteGlowGO.get(), 0.f, 1.f, FadeInDur);
    }
    // Has an effect only if the chosen hint enabled its text.
    Fade(HintText.get(), 0.f, 1.f, FadeInDur);
    // The load starts only after the fade-in time, so the old scene is covered before it is
    // replaced.
    co_yield engine::WaitForSeconds{FadeInDur};

    const std::string oldName = SceneManager::GetSceneName(oldSceneName);
    const std::string newName = SceneManager::GetSceneName(newSceneName);
    HelperLocator::GetNotificationCenter().SceneLoadingStarted(oldName, newName);
    co_yield engine::WaitNextFrame{};

    // Cleared right before the load, so that the wait cannot end on the value left by the previous
    // scene. Changes to other scenes leave the flag alone.
    if (newSceneName == SceneName::GamePlay || newSceneName == SceneName::Map) {
        SceneLoaded = false;
    }
    co_yield LoadNextScene(oldName, newName).Share();

    FadeOverlay(1.f, 0.f, FadeOutDur);
    for (auto* hintController : {IlvoSwingScript.get(), RotorHintScript.get()}) {
        if (hintController && hintController->IsActive()) {
            hintController->FadeTo(1.f, 0.f, FadeOutDur, engine::Ease::InOutSine);
        }
    }
    // The parts must stay enabled until their tweens have run; switching them off sooner would cut
    // the fade short.
    co_yield engine::WaitForSeconds{FadeOutDur};

    for (auto* r : {BackgroundGO.get(), LoadingSpriteGO.get(), HintSpriteGO.get(), HintSpriteGlowGO.get()}) {
        Enable(r, false);
    }
    // Drops the pictures so the next transition does not begin with this one's hint.
    for (auto* r : {HintSpriteGO.get(), HintSpriteGlowGO.get()}) {
        if (r) {
            r->setSprite(nullptr);
        }
    }
    Enable(HintText.get(), false);
    for (auto* hintController : {IlvoSwingScript.get(), RotorHintScript.get()}) {
        if (hintController) {
            hintController->Activate(false);
        }
    }
    SetCamera(false);
    if (auto* overlay = SceneLoadingGO.get()) {
        overlay->transform()->setPosition(kAway);
        overlay->SetActive(false);
    }
    // State and the loading flag are reset before the callback, so a change requested from it
    // starts from a clean state.
    State = TransitionState::None;
    _isSceneLoading = false;
    if (onComplete) {
        onComplete();
    }
}

// Shows the overlay with no scene load behind it and leaves IsSceneLoading untouched. It stays up
// until HideStaticLoading runs.
void SceneLoading::ShowStaticLoading() {
    if (auto* overlay = SceneLoadingGO.get()) {
        overlay->SetActive(true);
        overlay->transform()->setPosition({0.f, 0.f, 0.f});
    }
    SetCamera(true);
    // Both are enabled before the fades below, which would otherwise skip them.
    Enable(BackgroundGO.get(), true);
    Enable(LoadingSpriteGO.get(), true);
    ArrangeHintForIlvo();
    Fade(BackgroundGO.get(), 0.f, 1.f, FadeInDur);
    Fade(LoadingSpriteGO.get(), 0.f, 1.f, FadeInDur);
}

engine::Routine SceneLoading::HideStaticLoading(int waitFrames) {
    // A count of zero or less starts the fade at once.
    for (int i = 0; i < waitFrames; ++i) {
        co_yield engine::WaitNextFrame{};
    }
    FadeOverlay(1.f, 0.f, 0.4f);
    if (auto* ilvo = IlvoSwingScript.get(); ilvo && ilvo->IsActive()) {
        ilvo->FadeTo(1.f, 0.f, 0.4f, engine::Ease::InOutSine);
    }
    co_yield engine::WaitForSeconds{0.4f};
    if (auto* overlay = SceneLoadingGO.get()) {
        // Here the overlay is only moved out of view; its object stays active, unlike at the end
        // of LoadLevel.
        overlay->transform()->setPosition(kAway);
    }
    SetCamera(false);
    State = TransitionState::None;
}

void SceneLoading::ArrangeHintForIlvo() {
    State = TransitionState::Ilvo;
    Enable(HintSpriteGO.get(), false);
    if (auto* ilvo = IlvoSwingScript.get()) {
        ilvo->Activate(true);
        // The swing hint fades itself in here because the fades in LoadLevel and ShowStaticLoading
        // do not reach it.
        ilvo->FadeTo(0.f, 1.f, FadeInDur, engine::Ease::InOutSine);
    }
    SetY(LoadingSpriteGO.get(), -4.25f);
    SetScale(LoadingSpriteGO.get(), 1.2f);
}

void SceneLoading::ArrangeHintSprite(int level) {
    if (auto* hint = HintSpriteGO.get()) {
        hint->setSprite(nullptr);
    }
    SetScale(HintSpriteGO.get(), 1.2f);
    SetScale(LoadingSpriteGO.get(), 1.2f);
    // Both ends belong to the range: levels 106 and 120 get the pinwheel hint, while 105 and 121
    // go on to the draw below.
    if (level >= 106 && level <= 120) {
        State = TransitionState::Pinwheel;
        if (auto* text = HintText.get()) {
            // The text is made clear before it is enabled, so it cannot appear at full strength
            // ahead of the fade in LoadLevel.
            text->setColor(text->color().WithAlpha(0.f));
            text->setEnabled(true);
            text->setText(TranslationHelper::Instance().GetTextValue("strSceneHintPinwheel"));
        }
        LayoutPinwheel();
        return;
    }
    // Only a draw of 5 picks the rotor hint; every other result goes on to a still picture.
    if (Statistics::Next(6) == 5) {
        State = TransitionState::RandomRotor;
        LayoutRotor();
        if (auto* rotor = RotorHintScript.get()) {
            // The fade is started here and not in LayoutRotor, because that layout runs again when
            // the screen turns and must not restart it.
            rotor->FadeTo(0.f, 1.f, FadeInDur, engine::Ease::InOutSine);
        }
        return;
    }
    State = TransitionState::Hint;
    if (auto* hint = HintSpriteGO.get()) {
        hint->setSprite(SpriteAt(GetDefaultHint(Statistics::Next(DEFAULT_HINT_AMOUNT))));
    }
    SetY(LoadingSpriteGO.get(), -2.25f);
    SetPosition(HintSpriteGO.get(), 0.2f, 0.51f);
}

void SceneLoading::ArrangeHintSpriteForEndLevel(const ApplicationContext& context) {
    bool won = context.Get<bool>(ApplicationContextKeys::IsGameWon).value_or(false);
    // The result may be stored as a plain bool or as an optional one, and Get matches the exact
    // type only. For a stored optional holding true, the first read gives false and this one
    // corrects it; an empty optional counts as not won.
    if (const auto nullable = context.Get<std::optional<bool>>(ApplicationContextKeys::IsGameWon)) {
        won = nullable->value_or(false);
    }
    const bool facebookUser = HelperLocator::UserAccountHelper().IsFacebookUser();
    // The offer needs a win, no Facebook account and a highest level of 51 or more. The random
    // draw comes last, so it is made only when the rest holds.
    const bool offer =
        won && !facebookUser && UserLevelDataHelper::GetMaxReachedCoreLevel() > 50 && Statistics::NextBool();
    if (!offer) {
        ArrangeHintForIlvo();
        return;
    }
    for (auto* r : {HintSpriteGO.get(), HintSpriteGlowGO.get()}) {
        if (r) {
            r->setSprite(nullptr);
        }
    }
    SetScale(HintSpriteGO.get(), 1.2f);
    SetScale(HintSpriteGlowGO.get(), 3.6f);
    SetScale(LoadingSpriteGO.get(), 1.2f);
    State = TransitionState::SaveYourProgress;
    if (auto* text = HintText.get()) {
        text->setEnabled(true);
        text->setText(TranslationHelper::Instance().GetTextValue("strSceneHintSaveProgress"));
    }
    LayoutSaveYourProgress();
}

// Also called when the screen turns, so it sets every value that differs between portrait and
// landscape. The scales do not differ and are set once by ArrangeHintSprite.
void SceneLoading::LayoutPinwheel() {
    if (auto* hint = HintSpriteGO.get()) {
        hint->setSprite(SpriteAt("Images/Transition/hint_pinwheel"));
    }
    if (auto* text = HintText.get()) {
        text->setWidth(_isPortrait ? 6.8f : 15.f);
    }
    SetY(LoadingSpriteGO.get(), _isPortrait ? -6.25f : -3.7f);
    SetPosition(HintSpriteGO.get(), 0.f, _isPortrait ? 0.51f : 1.5f);
    SetY(HintText.get(), _isPortrait ? -3.78f : -2.1f);
}

// Activating again on a turn leaves a rotor hint that is already on as it is.
void SceneLoading::LayoutRotor() {
    if (auto* rotor = RotorHintScript.get()) {
        rotor->Activate(true);
    }
    SetPosition(HintSpriteGO.get(), 0.2f, 0.51f);
    SetY(LoadingSpriteGO.get(), _isPortrait ? -5.f : -4.f);
    SetScale(LoadingSpriteGO.get(), 1.3f);
}

// The picture and its glow are separate sprites with their own offsets, so both must be moved
// together when the orientation changes. Their scales, 1.2 and 3.6, come from
// ArrangeHintSpriteForEndLevel.
void SceneLoading::LayoutSaveYourProgress() {
    if (auto* hint = HintSpriteGO.get()) {
        hint->setSprite(SpriteAt("Images/Transition/hint_save_your_progress_without_glow"));
    }
    if (auto* glow = HintSpriteGlowGO.get()) {
        glow->setSprite(SpriteAt("Images/Transition/hint_save_your_progress_glow"));
    }
    if (auto* text = HintText.get()) {
        text->setWidth(_isPortrait ? 7.2f : 15.f);
    }
    SetY(LoadingSpriteGO.get(), _isPortrait ? -6.4f : -4.5f);
    SetPosition(HintSpriteGO.get(), 0.3f, _isPortrait ? 1.5f : 1.7f);
    SetPosition(HintSpriteGlowGO.get(), -0.2f, _isPortrait ? 1.f : 1.25f);
    SetY(HintText.get(), _isPortrait ? -2.7f : -2.5f);
}

}  // namespace game
