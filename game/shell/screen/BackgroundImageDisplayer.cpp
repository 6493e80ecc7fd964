/*
 * Scales the background picture from the camera's half height and aspect. The usual path fits the
 * width and then enlarges if the height falls short; the marketing path fits the width of the
 * actual sprite only.
 */
#include "game/shell/screen/BackgroundImageDisplayer.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/log/LogConsole.h"

namespace game {

namespace {
constexpr float kPictureHeightPixels = 1024.f;
constexpr float kPixelsPerUnit = 100.f;
}  // namespace

void BackgroundImageDisplayer::Awake() {
    ScreenSizeChanged();
}

void BackgroundImageDisplayer::ScreenSizeChanged() {
    if (!BackgroundCamera || !BackgroundImage) {
        return;
    }
    const float h = BackgroundCamera->orthographicSize();
    const float a = BackgroundCamera->aspect();
    // 3.2 is half the picture's width in units (640 / 100 / 2). With h = 5 and a = 0.5, s is 0.78,
    // giving 800 pixels of height against 1000 needed, so the step below multiplies by 1.25 and s
    // ends near 0.98.
    float s = h * a / 3.2f;
    const float viewHeightPixels = 2.f * h * kPixelsPerUnit;
    if (s * kPictureHeightPixels < viewHeightPixels) {
        s *= viewHeightPixels / (s * kPictureHeightPixels);
    }
    BackgroundImage->transform()->setLocalScale({s, s, s});
}

void BackgroundImageDisplayer::ScreenSizeChangedForMarketing() {
    if (!BackgroundCamera || !BackgroundImage) {
        LogConsole::Message("No camera");
        return;
    }
    auto* renderer = BackgroundImage->GetComponent<engine::SpriteRenderer>();
    if (!renderer || !renderer->sprite()) {
        LogConsole::Message("No camera");
        return;
    }
    const float width = renderer->sprite()->size().x;
    // Guards the division below.
    if (width <= 0.f) {
        return;
    }
    const float s = BackgroundCamera->aspect() * BackgroundCamera->orthographicSize() * 2.f / width;
    BackgroundImage->transform()->setLocalScale({s, s, s});
}

}  // namespace game
