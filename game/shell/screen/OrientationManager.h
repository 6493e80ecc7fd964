#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"

namespace game {

class BackgroundImageDisplayer;
class Task;

// Sizes the game camera and the UI camera from the screen's aspect so that the upright layout looks
// the same on any phone, follows portrait and landscape, and offers the screen tests many dialogs use.
class OrientationManager : public engine::Component {
public:
    engine::Ref<engine::Camera> MainCamera;
    engine::Ref<engine::Camera> UiCamera;
    engine::Ref<BackgroundImageDisplayer> CurrentBackgroundImageDisplayer;

    // World units of the scene's own content per unit of the layout the sizes are reckoned in (9.5
    // units across the game camera, 10 across the UI camera): editor values of a scene whose pictures
    // were drawn at another scale, so that a 9:16 screen shows them at their drawn size.
    float GameUnitScale = 1.f;
    float UiUnitScale = 1.f;
    // The play height between the bars, in UI-camera layout units, below which the game camera zooms
    // out so the board still fits: the board's own height, an editor value of the scene.
    float MinPlayHeight = 10.58f;
    // The UI-camera layout units the top and bottom bars take together.
    static constexpr float kBarsHeight = 4.57f;

    float ExtraScaleMultiplier = 1.f;
    float Delta = 0.685f;
    float UICameraMultiplier = 1.f;
    float MainCameraMultiplier = 1.f;

    engine::Event<bool> OnOrientationChanged;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ArrangeForOrientation(bool force);
    // Sizes both cameras from the screen's aspect, as at creation. A window that can be resized calls
    // for it again whenever the screen's size changes.
    void SizeCameras();
    virtual void TriggerOrientationChanged(bool isPortrait);

    // A point seen by the UI camera, as the game camera sees it, and back.
    engine::Vector3 PositionInMainCamera(engine::Vector3 point) const;
    engine::Vector3 PositionInUiCamera(engine::Vector3 point) const;
    // World y of the top edge of the game camera's view, cut to a whole number.
    int GetY() const;
    float GetUiCameraMainCameraRatio() const;
    struct Bounds {
        float left = 0.f;
        float right = 0.f;
        float top = 0.f;
        float bottom = 0.f;
    };
    // The edges of the UI camera's view in world units.
    Bounds GetUiCameraBounds() const;
    void ShakeGameCameraWithVector(engine::Vector3 v);
    void ShakeUiCameraWithVector(engine::Vector3 v);

    float PortraitAspect() const { return _portraitAspect; }
    float PortraitGameCameraSize() const { return _portraitGameCameraOrthographicSize; }
    float PortraitUiCameraSize() const { return _portraitUICameraOrthographicSize; }
    bool isPortraitNow() const { return _isPortrait; }

    // True when there is no camera or its width-to-height ratio is at most 1.
    static bool IsPortrait(const engine::Camera* camera);
    // The aspect when it is at most 1, else its inverse; 1 without a camera.
    static float GetPortraitAspect(const engine::Camera* camera);
    // The long side at least twice the short one.
    static bool IsUltraWide();
    // A notch or cut-out: the safe area more than 10 pixels shorter than the screen, or a cut-out.
    static bool IsIphoneX();
    static bool IsLandscapeDisabled();
    static void DisableOrientationChange(const engine::Camera* camera);
    static void FixOrientationToPortraitOrLandscape(bool toPortrait);
    static void EnableOrientationChange();
    static bool HasBottomOffset() { return true; }

    static inline std::shared_ptr<Task> _orientationTask;

private:
    void RecomputeMultipliers(float gameSize, float uiSize);
    void Shake(engine::Sequence& sequence, engine::Vector3 v);
    static void LockTo(bool portrait);

    bool _isPortrait = true;
    int _sizedWidth = 0;
    int _sizedHeight = 0;
    float _portraitAspect = 1.f;
    float _portraitGameCameraOrthographicSize = 0.f;
    float _portraitUICameraOrthographicSize = 0.f;
    engine::Sequence _gameShake;
    engine::Sequence _uiShake;
};

}  // namespace game
