/*
 * Shortens a dialog's canvas on squat portrait screens and restores its opening size otherwise.
 * Attach records that size and fits once; Update then polls the orientation and refits when it
 * flips.
 */
#include "game/meta/common/DialogCanvasFit.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "game/shell/screen/OrientationManager.h"

namespace game {

DialogCanvasFit* DialogCanvasFit::Attach(engine::RectTransform* canvas, engine::Camera* camera) {
    if (!canvas) {
        return nullptr;
    }
    auto* fit = canvas->gameObject()->GetComponent<DialogCanvasFit>();
    if (!fit) {
        fit = canvas->gameObject()->AddComponent<DialogCanvasFit>();
        // Recorded only when the component is first added. Reading it on a later Attach could take
        // an already shortened size and shorten it again.
        fit->atOpening_ = canvas->sizeDelta();
    }
    fit->camera_ = camera;
    fit->portrait_ = OrientationManager::IsPortrait(camera);
    fit->ResizeDialogCanvas();
    return fit;
}

engine::Vector2 DialogCanvasFit::SizeFor(engine::Vector2 atOpening, const engine::Camera* camera) {
    if (!OrientationManager::IsPortrait(camera)) {
        return atOpening;
    }
    // An aspect of 0.75 becomes a ratio of 1.33; a non-positive one counts as 1.
    const float portraitAspect = OrientationManager::GetPortraitAspect(camera);
    // The long side over the short one.
    const float ratio = portraitAspect > 0.f ? 1.f / portraitAspect : 1.f;
    return ratio <= kSquatRatio ? engine::Vector2{atOpening.x, atOpening.y - kShorterBy} : atOpening;
}

void DialogCanvasFit::ResizeDialogCanvas() {
    static_cast<engine::RectTransform*>(transform())->setSizeDelta(SizeFor(atOpening_, camera_.get()));
}

void DialogCanvasFit::Update() {
    sinceCheck_ += engine::Engine::Get().time().deltaTime();
    if (sinceCheck_ < kWatchEvery) {
        return;
    }
    // Checks are spaced by kWatchEvery, and the canvas is resized only on a change.
    sinceCheck_ = 0.f;
    const bool portrait = OrientationManager::IsPortrait(camera_.get());
    if (portrait != portrait_) {
        portrait_ = portrait;
        ResizeDialogCanvas();
    }
}

}  // namespace game
