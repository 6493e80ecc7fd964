// The dialog manager's opener of the leaderboard, beside it. Nothing in the game calls it.
#include "game/meta/leaderboard/LeaderboardDialog.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

void DialogManager::ShowLeaderboardDialog() {
    ShowPopup<LeaderboardDialog>("LeaderboardDialog", "leaderboardDialog", nullptr,
                                 [&](LeaderboardDialog& d) { d.ArrangeDialog(this, UiCamera.get()); });
}

}  // namespace game
