/*
 * Switches a hint's holder object on and off, and fades the pictures and texts below the
 * component.
 */
#include "game/shell/scenes/HintController.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/RenderTweens.h"

namespace game {

void HintController::Activate(bool active) {
    if (auto* holder = HolderGO.get()) {
        holder->SetActive(active);
    }
}

bool HintController::IsActive() const {
    // Also false when the holder itself is on but a parent object is off.
    return HolderGO && HolderGO->activeInHierarchy();
}

void HintController::FadeTo(float start, float target, float duration, engine::Ease ease) {
    for (auto* renderer : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
        // The start alpha is set at once, so the tween begins from it and not from whatever an
        // earlier fade left.
        renderer->setColor(renderer->color().WithAlpha(start));
        engine::RenderTweens::Fade(renderer, target, duration).SetEase(ease);
    }
    for (auto* text : gameObject()->GetComponentsInChildren<engine::TextMesh>()) {
        text->setColor(text->color().WithAlpha(start));
        engine::RenderTweens::Fade(text, target, duration).SetEase(ease);
    }
}

}  // namespace game
