#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace game {

// What both press feedbacks share: pressed while the pointer went down on the button and has not been
// released, shown while pressed and over the button. A UI button reports through the pointer events;
// an object with a 2D collider is pressed by the pointer over its collider, seen by the main camera.
class PressFeedback : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler {
public:
    bool isClick = false;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void Update() override;

protected:
    virtual void ShowPressed(bool pressed) = 0;

private:
    bool PointerOverCollider() const;

    bool _pressedOnCollider = false;
    bool _overCollider = false;
};

}  // namespace game
