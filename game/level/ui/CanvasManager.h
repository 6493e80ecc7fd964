#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace game {

// Switches between the home page and the play page. Every way home from a level arrives at
// LevelExitConfirmed.
class CanvasManager : public engine::Component {
public:
    static CanvasManager* Instance() { return instance_; }

    // Runs when the player leaves a level for the home page (the exit batch and the home page hang here).
    std::function<void(bool isGameWon)> OnLevelExit;

    void Awake() override;
    void OnDestroy() override;

    void LevelExitConfirmed(bool isGameWon);
    void LevelExitConfirmed() { LevelExitConfirmed(false); }

    int LevelExits() const { return levelExits_; }

private:
    static inline CanvasManager* instance_ = nullptr;
    int levelExits_ = 0;
};

}  // namespace game
