#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace game {

// One hint of the scene-loading overlay: the object holding its pictures and texts.
class HintController : public engine::Component {
public:
    engine::Ref<engine::GameObject> HolderGO;

    void Activate(bool active);
    bool IsActive() const;
    // Fades every picture and text below the component.
    void FadeTo(float start, float target, float duration, engine::Ease ease);
};

}  // namespace game
