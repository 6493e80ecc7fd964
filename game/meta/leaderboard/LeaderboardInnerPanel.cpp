/*
 * Shows or hides a tab's panel and, on each showing, turns on its no-connection notice, as no rows
 * are loaded here.
 */
#include "game/meta/leaderboard/LeaderboardInnerPanel.h"

namespace game {

void LeaderboardInnerPanel::SetActive(bool select) {
    gameObject()->SetActive(select);
    if (select) {
        if (auto* warning = NoConnectionWarningGo.get()) {
            warning->SetActive(true);
        }
        SendEvt();
    }
}

}  // namespace game
