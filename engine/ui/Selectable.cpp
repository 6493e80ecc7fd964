/*
 * Keeps press and hover flags and turns them, together with interactability, into one tint on the
 * target graphic. The handlers reapply the tint at once, while Update repeats it so that changes
 * no handler reports, such as a canvas group above being switched off, show up too.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic_) {
        targetGraphic_ = GetComponent<Graphic>();
    }
}

void Selectable::setInteractable(bool v) {
    interactable_ = v;
    if (!v) {
        // Hover is kept, since the pointer may still be over the control.
        pressed_ = false;
    }
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::Select() {
    EventSystem::Get().SetSelectedGameObject(gameObject());
}

void Selectable::Update() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // Cleared so the control does not come back looking held or hovered.
    pressed_ = false;
    hovered_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic_.get();
    if (!g || transition_ != Transition::ColorTint) {
        return;
    }
    Color c = colors_.normalColor;
    // The order sets the priority: disabled beats pressed, and pressed beats hovered.
    if (!IsInteractable()) {
        c = colors_.disabledColor;
    } else if (pressed_) {
        c = colors_.pressedColor;
    } else if (hovered_) {
        c = colors_.highlightedColor;
    }
    const float m = colors_.colorMultiplier;
    g->setTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    pressed_ = true;
    Select();
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyTint();
}

}  // namespace engine
