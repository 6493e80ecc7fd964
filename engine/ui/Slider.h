#pragma once

#include <memory>  // before Event.h, which uses shared_ptr without including it

#include "engine/core/Event.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between minValue and maxValue set by pressing or dragging along the slider's rect; the
// fill and handle rects follow the value through their anchors. Drags start without a threshold.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;

    float minValue() const { return min_; }
    void setMinValue(float v) {
        min_ = v;
        Set(value_, false);
    }
    float maxValue() const { return max_; }
    void setMaxValue(float v) {
        max_ = v;
        Set(value_, false);
    }
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool v) {
        wholeNumbers_ = v;
        Set(value_, false);
    }
    Direction direction() const { return direction_; }
    void setDirection(Direction d) {
        direction_ = d;
        UpdateVisuals();
    }
    float value() const { return value_; }
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void setNormalizedValue(float v);
    RectTransform* fillRect() const { return fillRect_.get(); }
    void setFillRect(RectTransform* r) {
        fillRect_ = r;
        UpdateVisuals();
    }
    RectTransform* handleRect() const { return handleRect_.get(); }
    void setHandleRect(RectTransform* r) {
        handleRect_ = r;
        UpdateVisuals();
    }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& data);

    float min_ = 0.f;
    float max_ = 1.f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.f;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace engine
