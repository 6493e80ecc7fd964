/*
 * State changes funnel into Set, which either refuses a change or stores it, updates the graphic,
 * tells the group and then raises the event. The group holds references to its toggles and a
 * toggle holds one to its group, so setGroup and OnDestroy keep both sides in step. Switching one
 * toggle on makes the group switch the rest off through the same path, with allowSwitchOff raised
 * for the moment.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) {
        g->setEnabled(isOn_);
    }
}

void Toggle::setGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) {
        old->Remove(this);
    }
    group_ = g;
    if (g) {
        g->Add(this);
        // A toggle that joins while on wins: members already on are switched off, and their
        // listeners hear of it.
        if (isOn_) {
            g->TurnedOn(this);
        }
    }
}

void Toggle::setIsOn(bool value) {
    Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) {
        return;
    }
    ToggleGroup* g = group_.get();
    if (!value && g && !g->allowSwitchOff && isActiveAndEnabled()) {
        // The group keeps one toggle on.
        bool another = false;
        for (const auto& t : g->toggles()) {
            if (t.get() && t.get() != this && t->isOn()) {
                another = true;
            }
        }
        if (!another) {
            return;
        }
    }
    isOn_ = value;
    ShowGraphic();
    if (value && g) {
        g->TurnedOn(this);
    }
    if (notify) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) {
        setIsOn(!isOn_);
    }
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) {
        g->Remove(this);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allow = allowSwitchOff;
    // Without this, Set would refuse to switch off the last active toggle that is still on.
    allowSwitchOff = true;
    for (const auto& t : std::vector<Ref<Toggle>>(toggles_)) {
        if (Toggle* tt = t.get()) {
            tt->setIsOn(false);
        }
    }
    allowSwitchOff = allow;
}

void ToggleGroup::Add(Toggle* t) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return r.get() == t; })) {
        toggles_.emplace_back(t);
    }
}

void ToggleGroup::Remove(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::TurnedOn(Toggle* on) {
    // Walks a copy, since a listener called by setIsOn may add or remove members and so invalidate
    // iterators into toggles_.
    for (const auto& t : std::vector<Ref<Toggle>>(toggles_)) {
        if (Toggle* tt = t.get(); tt && tt != on && tt->isOn()) {
            const bool allow = allowSwitchOff;
            allowSwitchOff = true;
            tt->setIsOn(false);
            allowSwitchOff = allow;
        }
    }
}

}  // namespace engine
