/*
 * Makes one avatar cell clickable and keeps its selection mark in step with the chosen avatar. The
 * cell is identified by the name of its picture, so the picture must be in place before Start
 * reads it. A click goes to the open WindowPreferences, which records the choice and calls
 * ChangeState back on its cells.
 */
#include "game/shell/profile/PreferencesSprite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/audio/AudioManager.h"
#include "game/services/HelperLocator.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/shell/profile/WindowPreferences.h"

namespace game {

void PreferencesSprite::Start() {
    if (auto* button = GetComponent<engine::Button>()) {
        engine::Ref<PreferencesSprite> self(this);
        button->onClick.Subscribe([self] {
            if (auto* cell = self.get()) {
                cell->SetSprite();
            }
        });
    }
    if (auto* image = GetComponent<engine::Image>(); image && image->sprite()) {
        name = image->sprite()->name();
    }
    // Comes after the name is read, because the mark is decided by comparing against it.
    ChangeState(HelperLocator::UserAccountHelper().GetAvatar());
}

void PreferencesSprite::SetSprite() {
    if (WindowPreferences* window = WindowPreferences::Instance.get()) {
        window->SetSprite(name);
    }
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
}

void PreferencesSprite::ChangeState(const std::string& chosen) {
    std::string shown = chosen;
    engine::Transform* parent = transform()->parent();
    // With no avatar chosen, the first sibling's picture counts as the choice: if it is "a", cell
    // "a" shows its mark and cell "b" hides it.
    if (shown.empty() && parent && parent->childCount() > 0) {
        if (auto* first = parent->GetChild(0)->gameObject()->GetComponent<engine::Image>();
            first && first->sprite()) {
            shown = first->sprite()->name();
        }
    }
    if (transform()->childCount() > 0) {
        // A nameless cell stays unmarked even when the shown name is empty too.
        transform()->GetChild(0)->gameObject()->SetActive(!name.empty() && shown == name);
    }
}

}  // namespace game
