#pragma once

#include "engine/core/Component.h"

namespace game {

// Switches between the home page and the play page. Every way home from a level arrives at
// LevelExitConfirmed.
class CanvasManager : public engine::Component {
public:
    // Leaves the level for the home page.
    void LevelExitConfirmed(bool isGameWon);
    void LevelExitConfirmed() { LevelExitConfirmed(false); }
};

}  // namespace game
