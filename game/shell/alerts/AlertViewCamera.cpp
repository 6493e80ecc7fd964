/*
 * Sizes a world-space toast from the camera's view, places it and builds its animation, which the
 * base class then plays. Without a camera it assumes an orthographic size of 5.
 */
#include "game/shell/alerts/AlertViewCamera.h"

#include "engine/core/Transform.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "game/shell/screen/OrientationManager.h"

namespace game {

namespace {
constexpr float kLandscapeShare = 0.8f;
constexpr float kRiseShare = 0.02f;
}  // namespace

float AlertViewCamera::TextWidth(const engine::Camera* cam) const {
    const float size = cam ? cam->orthographicSize() : 5.f;
    const float ratio = OrientationManager::IsPortrait(cam) ? (cam ? cam->aspect() : 1.f) : kLandscapeShare;
    // With size 5 in landscape and the default ratio this is 2 x 5 x 0.8 x 0.9 = 7.2 units, which
    // makes the stored font size 4.68.
    return 2.f * size * ratio * CameraSizeRatio;
}

void AlertViewCamera::Init(const engine::Camera* cam, const std::string& text, engine::Vector3 position,
                           Completion onComplete, engine::EaseFunction curve) {
    _camera = cam;
    _text = text;
    _onComplete = std::move(onComplete);
    const float w = TextWidth(cam);
    _fontSize = w * TextWidthFontRatio;
    if (auto* label = AlertText.get()) {
        label->setWidth(w);
        label->setFontSize(_fontSize * kWorldUnitsPerPoint);
        label->setText(text);
    }
    transform()->setPosition(position);
    // Starts at nothing, because the first tween grows it to full size.
    transform()->setLocalScale({0.f, 0.f, 0.f});
    const float orthographic = cam ? cam->orthographicSize() : 5.f;
    // The rise is 2% of the view's height: 0.2 units at size 5.
    const float targetY = position.y + 2.f * orthographic * kRiseShare;

    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.Insert(0.f, engine::Tweens::Scale(transform(), 1.f, 0.1f).SetEase(engine::Ease::OutSine));
    sequence.Insert(0.f, engine::Tweens::MoveY(transform(), targetY, 1.5f).SetEase(curve));
    if (auto* label = AlertText.get()) {
        sequence.Insert(1.5f, engine::RenderTweens::Fade(label, 0.f, 1.f).SetEase(curve));
    } else {
        // Stands in for the fade, so a toast without a label also lasts 2.5 seconds and still
        // completes.
        sequence.AppendInterval(1.f);
    }
    Play(std::move(sequence));
}

}  // namespace game
