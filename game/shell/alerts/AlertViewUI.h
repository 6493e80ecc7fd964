#pragma once

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"
#include "game/shell/alerts/AlertView.h"

namespace game {

// The toast inside a rectangle of a UI canvas: a label over its shadow copy, rising by a twentieth of
// the rectangle's height.
class AlertViewUI : public AlertView {
public:
    static constexpr float TextWidthFontRatio = 0.07f;
    static constexpr float TextStartPosition = 0.6f;

    engine::Ref<engine::Text> AlertText;
    engine::Ref<engine::Text> AlertTextShadow;

    void Init(engine::RectTransform* rectTransform, const std::string& text, Completion onComplete,
              engine::EaseFunction curve);

private:
    engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace game
