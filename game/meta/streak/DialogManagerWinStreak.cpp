// The dialog manager's opener of the win-streak ladder, beside the ladder.
#include "engine/core/GameObject.h"
#include "game/meta/streak/WinningStreak.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

void DialogManager::ShowWinningStreakDialog() {
    LogWord("WinningStreak");
    engine::GameObject* page = PrepareUnderFullScreen("WinningStreak");
    if (!page || !page->GetComponent<WinningStreak>()) {
        DropBroken(page, "WinningStreak");
    }
}

}  // namespace game
