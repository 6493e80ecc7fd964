/*
 * Fills the alert's two labels, sizes their font from the view's own width, and builds one tween
 * sequence that grows the view from nothing to full scale, lifts it and fades the labels out. The
 * sequence is handed to Play once the text and completion are stored.
 */
#include "game/shell/alerts/AlertViewUI.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace game {

void AlertViewUI::Init(engine::RectTransform* rectTransform, const std::string& text, Completion onComplete,
                       engine::EaseFunction curve) {
    _rectTransform = rectTransform;
    _text = text;
    _onComplete = std::move(onComplete);
    auto* own = static_cast<engine::RectTransform*>(transform());
    own->setPosition({0.f, 0.f, 0.f});
    own->setLocalScale({0.f, 0.f, 0.f});
    own->setSizeDelta({0.f, 0.f});
    own->setAnchoredPosition({0.f, 0.f});
    // At the 0.07 ratio a rect 500 wide gives size 35; the floor of 1 covers a rect of no width.
    const int fontSize = std::max(1, static_cast<int>(std::lround(own->rect().width * TextWidthFontRatio)));
    for (auto* label : {AlertText.get(), AlertTextShadow.get()}) {
        if (label) {
            label->setText(text);
            label->setFontSize(fontSize);
        }
    }
    const float rise = rectTransform ? rectTransform->rect().height / 20.f : 0.f;
    const engine::Vector2 target = own->anchoredPosition() + engine::Vector2{0.f, rise};

    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.Insert(0.f, engine::Tweens::Scale(own, 1.f, 0.1f).SetEase(engine::Ease::OutSine));
    sequence.Insert(0.f, engine::Tweens::AnchorPos(own, target, 1.5f).SetEase(curve));
    bool faded = false;
    for (auto* label : {AlertText.get(), AlertTextShadow.get()}) {
        if (label) {
            sequence.Insert(1.5f, engine::RenderTweens::Fade(label, 0.f, 1.f).SetEase(engine::Ease::OutSine));
            faded = true;
        }
    }
    // With no label to fade, a 1 s pause after the 1.5 s rise keeps the same 2.5 s length.
    if (!faded) {
        sequence.AppendInterval(1.f);
    }
    Play(std::move(sequence));
}

}  // namespace game
