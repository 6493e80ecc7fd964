/*
 * Turns a tap on a home tab into a page change through HomeManager, and draws the tab as selected
 * or not by comparing its own index with the manager's. SetState stores nothing and reads the page
 * afresh, so calling it again is harmless.
 */
#include "game/meta/home/ClickSetHomeIndex.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "game/framework/audio/AudioManager.h"
#include "game/meta/home/HomeManager.h"

namespace game {

void ClickSetHomeIndex::Start() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        button->onClick.Subscribe(this, [this] { ClickSetIndex(); });
    }
    SetState();
}

void ClickSetHomeIndex::ClickSetIndex() {
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    if (HomeManager* home = HomeManager::Instance()) {
        home->SetIndex(index);
    }
}

void ClickSetHomeIndex::SetState() {
    HomeManager* home = HomeManager::Instance();
    // Without a home manager no tab counts as selected.
    const bool selected = home && home->GetIndex() == index;
    engine::Transform* t = transform();
    // A tab with fewer than two children has no looks to swap; only its width changes.
    if (t->childCount() >= 2) {
        t->GetChild(0)->gameObject()->SetActive(!selected);
        t->GetChild(1)->gameObject()->SetActive(selected);
    }
    if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) {
        rect->setSizeDelta({selected ? kSelectedWidth : kUnselectedWidth, rect->sizeDelta().y});
    }
}

}  // namespace game
