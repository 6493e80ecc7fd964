/*
 * Lays the tabs out side by side, once at Start and again at every PageSwitch while enabled.
 */
#include "game/meta/home/PageButton.h"

#include "engine/core/RectTransform.h"
#include "game/meta/home/ClickSetHomeIndex.h"
#include "game/services/events/EventCenter.h"

namespace game {

void PageButton::OnEnable() {
    EventCenter::AddListener(this, EventType::PageSwitch, CallBack::Of(this, &PageButton::MoveToIndex));
}

void PageButton::OnDisable() {
    EventCenter::RemoveListener(EventType::PageSwitch, CallBack::Of(this, &PageButton::MoveToIndex));
}

void PageButton::Start() {
    MoveToIndex();
}

void PageButton::MoveToIndex() {
    float x = 0.f;
    for (const auto& tab : btnList) {
        if (!tab) {
            continue;
        }
        // SetState must come before the width is read, since a tab's width depends on whether it
        // is selected.
        tab->SetState();
        if (auto* rect = dynamic_cast<engine::RectTransform*>(tab->transform())) {
            // With widths 250 and 117.5 and pivots of 0.5, the tabs are placed at 125 and 308.75.
            const float w = rect->sizeDelta().x;
            // Tabs hang from the bar's left edge.
            rect->setAnchoredPosition({x + w * rect->pivot().x, rect->anchoredPosition().y});
            x += w;
        }
    }
}

}  // namespace game
