#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/Routine.h"
#include "game/shell/scenes/SplashType.h"

namespace game {

// Sizes and fades the splash picture: it covers the whole view, with the loading indicator (or the
// progress text) near the bottom edge.
class SplashImageLoader : public engine::Component {
public:
    static constexpr int PortraitWidth = 760;
    static constexpr int PortraitHeight = 1518;
    static constexpr int LandscapeWidth = 2048;
    static constexpr int LandscapeHeight = 1536;
    // Names under which the drawn pictures are registered with the engine's sprites.
    static constexpr const char* kPortraitPicture = "Splash/splash";
    static constexpr const char* kLandscapePicture = "Splash/splash_landscape";
    static constexpr float kFadeDuration = 0.3f;

    engine::Ref<engine::Camera> MainCamera;
    engine::Ref<engine::SpriteRenderer> SplashImage;
    engine::Ref<engine::GameObject> LoadingGO;
    engine::Ref<engine::TextMesh> RefreshingProgressGO;

    void ShowInitialSplash();
    void LoadSplashImage(bool isPortrait, SplashType type);
    engine::Routine ShowSplash(SplashType type, bool isPortrait, bool fadeIn);
    engine::Routine HideSplash();
    engine::Routine FadeRenderers(float from, float to, float duration);
    // Every picture below the loader opaque white.
    void ArrangeRenderers();
    // Forgets the cached pictures; a later splash takes them again from the engine's sprites.
    void ClearSprites();
    // The picture of the orientation, cached once found.
    engine::SpritePtr CreateImageAsset(bool isPortrait);

private:
    engine::SpritePtr _portraitSprite;
    engine::SpritePtr _landscapeSprite;
};

}  // namespace game
