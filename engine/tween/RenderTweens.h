#pragma once

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class SpriteRenderer;
class TextMesh;
class Graphic;
class Image;
class CanvasGroup;
class AudioSource;

// Short forms for tweening what is drawn and heard: colours and alpha of sprites, world texts and UI
// graphics (images and texts), a canvas group's alpha, an image's fill amount and a source's volume.
// Each has the component as its target, so it dies with it; a null component gives an empty handle
// and a reported error. A fade changes alpha only: the colour channels are read when it starts.
class RenderTweens {
public:
    static Tween Color(SpriteRenderer* r, engine::Color end, float duration);
    static Tween Fade(SpriteRenderer* r, float endAlpha, float duration);
    static Tween Color(TextMesh* t, engine::Color end, float duration);
    static Tween Fade(TextMesh* t, float endAlpha, float duration);
    static Tween Color(Graphic* g, engine::Color end, float duration);
    static Tween Fade(Graphic* g, float endAlpha, float duration);
    static Tween Fade(CanvasGroup* g, float endAlpha, float duration);
    static Tween FillAmount(Image* image, float end, float duration);
    static Tween Fade(AudioSource* source, float endVolume, float duration);
};

}  // namespace engine
