#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// One avatar cell of the profile dialog: a button with the picture; its first child is the mark shown
// while its avatar is the chosen one.
class PreferencesSprite : public engine::Component {
public:
    std::string name;

    void Start() override;
    // The cell's click: chooses its avatar in the open profile dialog.
    void SetSprite();
    void ChangeState(const std::string& chosen);
};

}  // namespace game
