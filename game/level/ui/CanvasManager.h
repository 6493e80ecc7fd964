#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class CommandList;
class PlayPage;

// Owns the main scene's two pages, the home page and the play page, shows exactly one of them, and
// sends the level-exit batch when the player leaves a level.
class CanvasManager : public engine::Component {
public:
    engine::Ref<PlayPage> CurrentPlayPage;
    engine::Ref<engine::GameObject> GameDebugPanel;
    engine::Ref<engine::GameObject> CurrentMainPage;

    void Start() override;
    void Update() override;

    // The home page (true) or the play page (false); entering the play page (again) builds the level.
    void ShowMainPage(bool isShow);
    // Leaves the level for the home page; the exit batch goes out unless isGameWon.
    void LevelExitConfirmed(bool isGameWon);
    void LevelExitConfirmed() { LevelExitConfirmed(false); }
    void SendEndGameCommands();
    // The level-exit batch for the current level: progress (not for league levels), inventory, and the
    // version query where the version rules ask for it. A missing current level counts as a default one.
    static std::shared_ptr<CommandList> CreateEndGameCommands();
    // The home page's play button: the pre-level window of the player's current level.
    void OnPlayLevelButtonPressed();

    // Editor handlers nothing calls.
    void OnGameWon(int, int, int) { SendEndGameCommands(); }
    void OnLevelCompleteConfirmed() { LevelExitConfirmed(true); }
    void GameCompleted() { LevelExitConfirmed(true); }
    void OnLevelCompleteClosed() { LevelExitConfirmed(true); }
    bool IsBoosterButtonEnabled(int) const { return true; }
    void OnGameLost() {}
    engine::Routine ShowGameLost();
};

}  // namespace game
