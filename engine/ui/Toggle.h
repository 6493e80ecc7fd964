#pragma once

#include <vector>

#include <memory>  // before Event.h, which uses shared_ptr without including it

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off control; its graphic (the check mark) shows while on. In a group, turning one on turns the
// others off, and the last one on stays on unless the group allows switching off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& data) override;
    void OnDestroy() override;

private:
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    void SetAllTogglesOff();
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

private:
    friend class Toggle;
    void Add(Toggle* t);
    void Remove(Toggle* t);
    void TurnedOn(Toggle* t);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
