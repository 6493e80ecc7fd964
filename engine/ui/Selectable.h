#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Colours multiplied onto the target graphic per state.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.f;
};

// Base of the controls: interactable (also through the canvas groups above) and a colour tint of the
// target graphic that follows hover, press and the disabled state.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable() const { return interactable_; }
    void setInteractable(bool v);
    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Graphic* g) { targetGraphic_ = g; }
    Transition transition() const { return transition_; }
    void setTransition(Transition t) { transition_ = t; }
    ColorBlock& colors() { return colors_; }
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    void Select();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override {}
    void OnDeselect() override {}

protected:
    void ApplyTint();

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
