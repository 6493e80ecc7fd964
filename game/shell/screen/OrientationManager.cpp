/*
 * Decides which rotations the screen may use and sizes the game and UI cameras to match. Locking
 * and freeing share one delayed task, which a new lock must stop first. SizeCameras works out
 * portrait sizes from the screen's shape, and ArrangeForOrientation turns them into the sizes for
 * the current orientation, then updates the multipliers, the background and the listeners. Update
 * repeats the full calculation when the screen's pixel size changes and otherwise only watches for
 * a turn.
 */
#include "game/shell/screen/OrientationManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/screen/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/tasks/Task.h"
#include "game/framework/ui/ScreenOrientation.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/shell/screen/AutoRotateManager.h"
#include "game/shell/screen/BackgroundImageDisplayer.h"

namespace game {

namespace {
// Drops the pending task, so a reset does not leave a handle from the previous run.
const bool registered = engine::StaticReset::Register(ResetLayer::Shell, "OrientationManager",
                                                      [] { OrientationManager::_orientationTask.reset(); });
}  // namespace

namespace {

constexpr float kGameWidth = 9.5f;
constexpr float kUiWidth = 10.f;
constexpr float kUiLandscapeFactor = 0.74f;

engine::Routine WaitTwoFrames() {
    co_yield engine::WaitNextFrame{};
    co_yield engine::WaitNextFrame{};
}

// Checks the conditions again after the delay, since the switch or the screen may have changed
// meanwhile. It clears the shared handle at the end, whether or not rotation was freed.
engine::Routine EnableRotationLater() {
    co_yield engine::WaitForSeconds{0.1f};
    if (AutoRotateManager::IsAutorotateEnabled() && !OrientationManager::IsLandscapeDisabled()) {
        auto& screen = engine::Screen::Get();
        screen.autorotateToPortrait = true;
        screen.autorotateToPortraitUpsideDown = true;
        screen.autorotateToLandscapeLeft = true;
        screen.autorotateToLandscapeRight = true;
        screen.orientation = engine::ScreenOrientation::AutoRotation;
        LogManager::Debug(LogTags::SCREEN_ORIENTATION, "Enabled auto-rotation: True");
    }
    OrientationManager::_orientationTask.reset();
}

}  // namespace

bool OrientationManager::IsPortrait(const engine::Camera* camera) {
    return ScreenOrientation::IsPortrait(camera);
}

// Gives width over height as if the device were upright, so it is at most 1: a landscape aspect of
// 2 and a portrait aspect of 0.5 both give 0.5. Without a camera it answers 1.
float OrientationManager::GetPortraitAspect(const engine::Camera* camera) {
    if (!camera) {
        return 1.f;
    }
    const float aspect = camera->aspect();
    return aspect <= 1.f ? aspect : 1.f / aspect;
}

bool OrientationManager::IsUltraWide() {
    try {
        const auto& screen = engine::Screen::Get();
        const int longSide = std::max(screen.width(), screen.height());
        const int shortSide = std::min(screen.width(), screen.height());
        // Compares long side with short side, so the answer is the same in both orientations: 2400
        // x 1080 gives 2.22 and counts, 1920 x 1080 gives 1.78 and does not. The zero test
        // protects the division.
        return shortSide > 0 && static_cast<float>(longSide) / static_cast<float>(shortSide) >= 2.f;
    } catch (const std::exception& e) {
        CrashReports::Record("DetectOnlyPortrait", "Can't detect", e.what());
        return false;
    }
}

// Judges by screen shape, not by device model: either the safe area is more than 10 shorter than
// the screen, or the first reported cutout has a width. A failure is recorded and counts as no.
bool OrientationManager::IsIphoneX() {
    try {
        const auto& screen = engine::Screen::Get();
        if (static_cast<float>(screen.height()) - screen.safeArea().height > 10.f) {
            return true;
        }
        const auto cutouts = screen.cutouts();
        return !cutouts.empty() && cutouts.front().width > 0.f;
    } catch (const std::exception& e) {
        CrashReports::Record("DetectIphoneX", "Can't detect", e.what());
        return false;
    }
}

bool OrientationManager::IsLandscapeDisabled() {
    return IsIphoneX() || IsUltraWide();
}

// Allows one pair of directions and forbids the other, so the device can still turn by 180 degrees
// within the pair. Does nothing when no engine is running.
void OrientationManager::LockTo(bool portrait) {
    auto* engine = engine::Engine::Current();
    if (!engine) {
        return;
    }
    auto& screen = engine->GetSystem<engine::Screen>();
    screen.autorotateToPortrait = portrait;
    screen.autorotateToPortraitUpsideDown = portrait;
    screen.autorotateToLandscapeLeft = !portrait;
    screen.autorotateToLandscapeRight = !portrait;
    LogManager::Debug(LogTags::SCREEN_ORIENTATION,
                      portrait ? "Set Orientation to Portrait" : "Set Orientation to Landscape");
}

void OrientationManager::DisableOrientationChange(const engine::Camera* camera) {
    // A waiting task would otherwise allow all four directions again shortly after this lock.
    if (_orientationTask) {
        _orientationTask->Stop();
        _orientationTask.reset();
    }
    // Screens that rule out landscape are locked to portrait even when the camera is in landscape.
    LockTo(IsPortrait(camera) || IsLandscapeDisabled());
}

void OrientationManager::FixOrientationToPortraitOrLandscape(bool toPortrait) {
    if (_orientationTask) {
        _orientationTask->Stop();
        _orientationTask.reset();
    }
    LockTo(toPortrait || IsLandscapeDisabled());
}

void OrientationManager::EnableOrientationChange() {
    if (AutoRotateManager::IsAutorotateEnabled() && !IsLandscapeDisabled()) {
        // Restarts the delay instead of letting two tasks wait at once; the handle is kept so that
        // a later lock can stop the new one.
        if (_orientationTask) {
            _orientationTask->Stop();
        }
        _orientationTask = std::make_shared<Task>(EnableRotationLater(), true, LifeTime::App, 0.f);
    }
    LogManager::Debug(LogTags::SCREEN_ORIENTATION, "Enabled auto-rotation: False");
}

void OrientationManager::Awake() {
    SizeCameras();
}

void OrientationManager::SizeCameras() {
    if (auto* engine = engine::Engine::Current()) {
        const auto& screen = engine->GetSystem<engine::Screen>();
        // Remembered for Update, which compares them each frame to notice a resize.
        _sizedWidth = screen.width();
        _sizedHeight = screen.height();
    }
    const float pa = GetPortraitAspect(MainCamera.get());
    _portraitAspect = pa;  // the landscape sizes below are multiples of it
    _isPortrait = IsPortrait(MainCamera.get());
    // Reckoned in layout units; the scene's unit scales turn them into its own at the end.
    const float portraitGame = kGameWidth / pa * 0.5f;
    // For pa = 0.5 the portrait half height is 9.5 / 0.5 / 2 = 9.5, which shows a width of 9.5;
    // landscape takes half of that, 4.75. The UI value u is 10 in both cases.
    float g = _isPortrait ? portraitGame : pa * portraitGame;
    const float u = kUiWidth / pa * 0.5f;
    Delta = 0.7f / (g / u);
    // Cancels the landscape reduction of g, so Delta does not depend on orientation: with pa = 0.5
    // it is 0.7 / 0.95 in portrait and 0.7 / 0.475 * 0.5 in landscape, both about 0.74.
    if (!_isPortrait) {
        Delta *= pa;
    }
    // The UI height left after the bars. If it is below the minimum, the game view is enlarged by
    // the missing ratio: a minimum 1.1 times e gives k = 1.1, and g and Delta grow by a tenth.
    const float e = 2.f * u - kBarsHeight;
    if (e < MinPlayHeight) {
        const float k = MinPlayHeight / e;
        g *= k;
        Delta *= k;
        ExtraScaleMultiplier = k;
    } else {
        // Must be written back, because this method runs again on each resize and an earlier
        // factor would remain.
        ExtraScaleMultiplier = 1.f;
    }
    RecomputeMultipliers(g * GameUnitScale, u * UiUnitScale);
    _portraitUICameraOrthographicSize = u * UiUnitScale;
    // Stored in portrait form, so landscape is divided by pa here and multiplied by it again in
    // ArrangeForOrientation: 4.75 becomes 9.5 and then 4.75.
    _portraitGameCameraOrthographicSize = (_isPortrait ? g : g / pa) * GameUnitScale;
    // Forced, since _isPortrait was just set above and the method would otherwise see no change
    // and leave the cameras unsized.
    ArrangeForOrientation(true);
}

void OrientationManager::Start() {
    StartCoroutine(WaitTwoFrames());
}

void OrientationManager::Update() {
    const auto& screen = engine::Engine::Get().GetSystem<engine::Screen>();
    if (screen.width() != _sizedWidth || screen.height() != _sizedHeight) {
        SizeCameras();
        // SizeCameras has already arranged everything, so a second pass is not needed.
        return;
    }
    ArrangeForOrientation(false);
}

// Takes sizes in scene units and removes the unit scales first. A UI half height of 8.88 layout
// units gives 1, and 10 gives about 1.13.
void OrientationManager::RecomputeMultipliers(float gameSize, float uiSize) {
    UICameraMultiplier = uiSize / UiUnitScale / 8.88f;
    MainCameraMultiplier = gameSize / GameUnitScale / 8.44f;
}

void OrientationManager::ArrangeForOrientation(bool force) {
    const bool portrait = IsPortrait(UiCamera.get());
    if (!force && portrait == _isPortrait) {
        return;
    }
    _isPortrait = portrait;
    const float game = _portraitGameCameraOrthographicSize * (portrait ? 1.f : _portraitAspect);
    // Landscape is scaled by pa / 0.74, not by pa alone: a portrait size of 10 with pa = 0.5
    // becomes about 6.76.
    const float ui =
        _portraitUICameraOrthographicSize * (portrait ? 1.f : _portraitAspect / kUiLandscapeFactor);
    if (auto* camera = MainCamera.get()) {
        camera->setOrthographicSize(game);
    }
    if (auto* camera = UiCamera.get()) {
        camera->setOrthographicSize(ui);
    }
    RecomputeMultipliers(game, ui);
    // The background reads the camera's size and the listeners may read the multipliers, so both
    // come after those are set.
    if (auto* background = CurrentBackgroundImageDisplayer.get()) {
        background->ScreenSizeChanged();
    }
    TriggerOrientationChanged(_isPortrait);
}

void OrientationManager::TriggerOrientationChanged(bool isPortrait) {
    OnOrientationChanged.Invoke(isPortrait);
}

// Goes through screen coordinates, so the result appears at the same spot on screen in the other
// camera. The point comes back unchanged if either camera is missing.
engine::Vector3 OrientationManager::PositionInMainCamera(engine::Vector3 point) const {
    if (!UiCamera || !MainCamera) {
        return point;
    }
    return MainCamera->ScreenToWorldPoint(UiCamera->WorldToScreenPoint(point));
}

engine::Vector3 OrientationManager::PositionInUiCamera(engine::Vector3 point) const {
    if (!UiCamera || !MainCamera) {
        return point;
    }
    return UiCamera->ScreenToWorldPoint(MainCamera->WorldToScreenPoint(point));
}

int OrientationManager::GetY() const {
    if (!MainCamera) {
        return 0;
    }
    // The upper edge of the view, cut toward zero: 8.44 gives 8 and -2.5 gives -2.
    return static_cast<int>(MainCamera->transform()->position().y + MainCamera->orthographicSize());
}

float OrientationManager::GetUiCameraMainCameraRatio() const {
    if (!UiCamera || !MainCamera) {
        return 1.f;
    }
    return UiCamera->orthographicSize() / MainCamera->orthographicSize();
}

OrientationManager::Bounds OrientationManager::GetUiCameraBounds() const {
    if (!UiCamera) {
        return {};
    }
    const engine::Vector3 c = UiCamera->transform()->position();
    const float halfH = UiCamera->orthographicSize();
    const float halfW = halfH * UiCamera->aspect();
    // The order is left, right, top, bottom.
    return {c.x - halfW, c.x + halfW, c.y + halfH, c.y - halfH};
}

void OrientationManager::Shake(engine::Sequence& sequence, engine::Vector3 v) {
    // Starting during a running shake would take a displaced position as p, and the camera would
    // come to rest off its place.
    if (!MainCamera || sequence.IsPlaying()) {
        return;
    }
    engine::Transform* t = MainCamera->transform();
    const engine::Vector3 p = t->position();
    sequence = engine::Tweens::NewSequence();
    // Swings to either side of p in 0.11 seconds altogether, with a half-strength swing near the
    // end, and finishes exactly at p.
    sequence.Append(engine::Tweens::Move(t, p + v, 0.03f).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::Move(t, p - v, 0.04f).SetEase(engine::Ease::OutSine))
        .Append(engine::Tweens::Move(t, p + v, 0.01f).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::Move(t, p - v * 0.5f, 0.01f).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::Move(t, p, 0.02f).SetEase(engine::Ease::InSine))
        .SetTarget(t);
}

void OrientationManager::ShakeGameCameraWithVector(engine::Vector3 v) {
    Shake(_gameShake, v);
}

void OrientationManager::ShakeUiCameraWithVector(engine::Vector3 v) {
    Shake(_uiShake, v);
}

}  // namespace game
