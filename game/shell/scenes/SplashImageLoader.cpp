/*
 * Shows the splash picture and fades it in and out. ShowSplash locks the orientation, lays out the
 * picture and its indicator or text, makes them opaque and then fades them in if asked. HideSplash
 * runs the fade the other way, takes the picture off its renderer and may free the cached sprites.
 * Both fades go through FadeRenderers, whose wait holds the calling routine until the tweens have
 * had their time.
 */
#include "game/shell/scenes/SplashImageLoader.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/tween/RenderTweens.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/translation/LanguageManagerWrapper.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/screen/OrientationManager.h"

namespace game {

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace

// Works on a reference to the cache slot, so a sprite found is stored by the assignment itself. A
// failed search leaves the slot null and the next call searches again.
engine::SpritePtr SplashImageLoader::CreateImageAsset(bool isPortrait) {
    engine::SpritePtr& cached = isPortrait ? _portraitSprite : _landscapeSprite;
    if (!cached) {
        cached = engine::Engine::Get().GetSystem<engine::SpriteRegistry>().Get(
            isPortrait ? kPortraitPicture : kLandscapePicture);
    }
    return cached;
}

void SplashImageLoader::ShowInitialSplash() {
    LoadSplashImage(false, SplashType::Initial);
}

void SplashImageLoader::LoadSplashImage(bool /*isPortrait*/, SplashType type) {
    const bool progress = type == SplashType::Progress;
    // The indicator and the progress text exclude each other: one is switched on as the other goes
    // off.
    SetActive(LoadingGO.get(), !progress);
    if (auto* text = RefreshingProgressGO.get()) {
        text->gameObject()->SetActive(progress);
        if (progress) {
            text->setText(TranslationHelper::Instance().GetTextValue("strRefreshingProgress"));
        }
    }
    auto* picture = SplashImage.get();
    auto* camera = MainCamera.get();
    // The indicator and text are already switched by now; only the layout needs both the picture
    // and the camera.
    if (!picture || !camera) {
        return;
    }
    // A picture cleared by the last hide is taken again.
    if (!picture->sprite()) {
        picture->setSprite(CreateImageAsset(true));
    }
    const float h = camera->orthographicSize();
    const float a = camera->aspect();
    if (const auto& sprite = picture->sprite()) {
        const engine::Vector2 size = sprite->size();
        if (size.x > 0.f && size.y > 0.f) {
            // The larger of the two ratios makes the picture cover the view, cropping the other
            // direction. With h = 5 and a = 0.5 the view is 5 wide and 10 high; a 5 x 8 sprite
            // gives 1.25 for height and 1 for width, so 1.25 is used and the picture becomes 6.25
            // x 10.
            const float s = std::max(2.f * h / size.y, 2.f * h * a / size.x);
            picture->transform()->setLocalScale({s, s, 1.f});
        }
    } else {
        LogManager::Warning(LogTags::SCENE, "SplashImageLoader > No splash picture \"{0}\"",
                            kPortraitPicture);
    }
    // Size and offset both follow the view's half height, so the indicator keeps its place on
    // screen. For h = 9 the scale is 1 and y is -7.75, which is 1.25 above the lower edge at -9;
    // for h = 4.5 they are 0.5 and -3.875.
    const float indicatorScale = h / 9.f;
    const float y = 1.25f * h / 9.f - h;
    std::vector<engine::Transform*> placed;
    if (auto* loading = LoadingGO.get()) {
        placed.push_back(loading->transform());
    }
    if (auto* text = RefreshingProgressGO.get()) {
        placed.push_back(text->transform());
    }
    for (auto* t : placed) {
        t->setLocalScale({indicatorScale, indicatorScale, 1.f});
        // Depth is kept, so the drawing order against the picture does not change.
        const engine::Vector3 p = t->localPosition();
        t->setLocalPosition({0.f, y, p.z});
    }
}

engine::Routine SplashImageLoader::ShowSplash(SplashType type, bool isPortrait, bool fadeIn) {
    OrientationManager::FixOrientationToPortraitOrLandscape(isPortrait);
    LoadSplashImage(false, type);
    // Needed after an earlier hide, which left the colours at alpha 0; without a fade-in this
    // alone makes the splash visible again.
    ArrangeRenderers();
    if (fadeIn) {
        co_yield FadeRenderers(0.f, 1.f, kFadeDuration).Share();
    }
}

engine::Routine SplashImageLoader::HideSplash() {
    // The fade has to finish first, or the picture would vanish at once instead of fading.
    co_yield FadeRenderers(1.f, 0.f, kFadeDuration).Share();
    if (auto* picture = SplashImage.get()) {
        // The empty renderer is what makes the next LoadSplashImage fetch a picture again.
        picture->setSprite(nullptr);
    }
    SetActive(LoadingGO.get(), false);
    if (auto* text = RefreshingProgressGO.get()) {
        text->gameObject()->SetActive(false);
    }
    // A new player sees the splash again soon (the first level's way back), so it is kept.
    if (!HelperLocator::SessionDataHelper().NewComer) {
        ClearSprites();
    }
}

void SplashImageLoader::ArrangeRenderers() {
    for (auto* renderer : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        renderer->setColor(engine::Color::white());
    }
    if (auto* text = RefreshingProgressGO.get()) {
        text->setColor(engine::Color::white());
    }
}

// Sets the starting alpha and starts the tweens together, then waits once for the shared duration.
// The wait does not follow the tweens themselves, so both must use the same time.
engine::Routine SplashImageLoader::FadeRenderers(float from, float to, float duration) {
    for (auto* renderer : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
        renderer->setColor(renderer->color().WithAlpha(from));
        engine::RenderTweens::Fade(renderer, to, duration).SetEase(engine::Ease::InOutSine);
    }
    // The progress text and any other label of the splash fade with it.
    for (auto* text : gameObject()->GetComponentsInChildren<engine::TextMesh>()) {
        text->setColor(text->color().WithAlpha(from));
        engine::RenderTweens::Fade(text, to, duration).SetEase(engine::Ease::InOutSine);
    }
    co_yield engine::WaitForSeconds{duration};
}

// Releases each texture before dropping the pointer to its sprite, for both orientations; empty
// slots are skipped.
void SplashImageLoader::ClearSprites() {
    // The pictures' pixels go; the registry keeps their painters for a later splash.
    for (engine::SpritePtr* cached : {&_portraitSprite, &_landscapeSprite}) {
        if (*cached && (*cached)->texture()) {
            (*cached)->texture()->Release();
        }
        cached->reset();
    }
}

}  // namespace game
