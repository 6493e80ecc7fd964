/*
 * Builds colour, alpha, fill and volume tweens by giving TweenManager a target, a getter, a
 * setter, an end value and a duration. Sprites, texts and graphics share two templates because
 * they all offer color() and setColor(); the other components have accessors of their own and
 * build their tween directly. The component is both the target and the raw pointer the lambdas
 * capture, so it has to be alive whenever they run.
 */
#include "engine/tween/RenderTweens.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// Colour and alpha of anything with color() and setColor().
template <typename T>
Tween ColorOf(T* r, engine::Color end, float duration, const char* what) {
    // Tested up front because the lambdas below dereference r without a check.
    if (!r) {
        return Tweens::Missing(what);
    }
    return TweenManager::Get().To<engine::Color>(
        r, [r] { return r->color(); }, [r](const engine::Color& c) { r->setColor(c); }, end, duration);
}

template <typename T>
Tween AlphaOf(T* r, float end, float duration, const char* what) {
    if (!r) {
        return Tweens::Missing(what);
    }
    // The setter reads the colour afresh at each write and replaces only alpha, so channel changes
    // made by other code during the fade survive. A Color tween running on the same component
    // writes alpha too, and then the later write wins.
    return TweenManager::Get().To<float>(
        r, [r] { return r->color().a; }, [r](const float& a) { r->setColor(r->color().WithAlpha(a)); }, end,
        duration);
}

}  // namespace

// The type needs its engine:: prefix here, since inside RenderTweens the plain name Color finds
// this function.
Tween RenderTweens::Color(SpriteRenderer* r, engine::Color end, float duration) {
    return ColorOf(r, end, duration, "SpriteRenderer colour");
}
Tween RenderTweens::Fade(SpriteRenderer* r, float endAlpha, float duration) {
    return AlphaOf(r, endAlpha, duration, "SpriteRenderer fade");
}
Tween RenderTweens::Color(TextMesh* t, engine::Color end, float duration) {
    return ColorOf(t, end, duration, "TextMesh colour");
}
Tween RenderTweens::Fade(TextMesh* t, float endAlpha, float duration) {
    return AlphaOf(t, endAlpha, duration, "TextMesh fade");
}
Tween RenderTweens::Color(Graphic* g, engine::Color end, float duration) {
    return ColorOf(g, end, duration, "Graphic colour");
}
Tween RenderTweens::Fade(Graphic* g, float endAlpha, float duration) {
    return AlphaOf(g, endAlpha, duration, "Graphic fade");
}

// A canvas group is read and written through alpha() rather than a colour, so AlphaOf does not
// fit.
Tween RenderTweens::Fade(CanvasGroup* g, float endAlpha, float duration) {
    if (!g) {
        return Tweens::Missing("CanvasGroup fade");
    }
    return TweenManager::Get().To<float>(
        g, [g] { return g->alpha(); }, [g](const float& a) { g->setAlpha(a); }, endAlpha, duration);
}

// end is passed on as given, with no range check here.
Tween RenderTweens::FillAmount(Image* image, float end, float duration) {
    if (!image) {
        return Tweens::Missing("Image fill");
    }
    return TweenManager::Get().To<float>(
        image, [image] { return image->fillAmount(); }, [image](const float& f) { image->setFillAmount(f); },
        end, duration);
}

Tween RenderTweens::Fade(AudioSource* source, float endVolume, float duration) {
    if (!source) {
        return Tweens::Missing("AudioSource fade");
    }
    return TweenManager::Get().To<float>(
        source, [source] { return source->volume(); }, [source](const float& v) { source->setVolume(v); },
        endVolume, duration);
}

}  // namespace engine
