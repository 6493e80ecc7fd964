/*
 * Keeps the dots in step with the home manager's help index, on enable and at each PageSwitch
 * broadcast until disabled.
 */
#include "game/meta/settings/HelpIndex.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/meta/home/HomeManager.h"
#include "game/services/events/EventCenter.h"

namespace game {

void HelpIndex::OnEnable() {
    EventCenter::AddListener(this, EventType::PageSwitch, CallBack::Of(this, &HelpIndex::MoveToIndex));
    // A page switch broadcast while disabled was not heard, so catch up now.
    MoveToIndex();
}

void HelpIndex::OnDisable() {
    EventCenter::RemoveListener(EventType::PageSwitch, CallBack::Of(this, &HelpIndex::MoveToIndex));
}

void HelpIndex::MoveToIndex() {
    const HomeManager* home = HomeManager::Instance();
    // Without a home manager page 2 counts as shown, which lights the first child.
    const int page = home ? home->GetHelpIndex() : 2;
    for (int n = 0; n < transform()->childCount(); ++n) {
        if (auto* dot = transform()->GetChild(n)->gameObject()->GetComponent<engine::Image>()) {
            // Page 2 lights child 0, page -1 child 3.
            dot->setSprite(2 - n == page ? On : Off);
        }
    }
}

}  // namespace game
