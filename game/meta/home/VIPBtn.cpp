/*
 * Shows the remaining VIP time and a dot while today's VIP claim is open. UpdateState sets the dot
 * and restarts Tick, which touches only the time, so the dot otherwise changes just on a click.
 */
#include "game/meta/home/VIPBtn.h"

#include "game/meta/vip/WeeklyVip.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/GameRules.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/TimeHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

bool VIPBtn::ShouldShow() const {
    return GameRules::IsUnlocked(GameConstants::UnlockVipLevel, UserLevelDataHelper::GetCurrentLevelIndex());
}

void VIPBtn::FirstStart() {
    UpdateState();
}

void VIPBtn::UpdateState() {
    SetDot(WeeklyVip::SecondsLeft() > 0 && !WeeklyVip::ClaimedToday());
    StartTicker(Tick(), "VIPBtn.Tick");
}

engine::Routine VIPBtn::Tick() {
    while (true) {
        // The loop continues even with no VIP time, so time gained later appears at the next tick.
        if (WeeklyVip::SecondsLeft() <= 0) {
            SetTime(false);
        } else {
            SetTime(true,
                    TimeHelper::GetPrettyTime(
                        HelperLocator::GetIDataPersister().GetVIP() - TimeHelper::GetServerTimeUTC(), false));
        }
        co_yield engine::WaitForSeconds{1.f};
    }
}

void VIPBtn::OnClick() {
    LevelButtonBase::OnClick();
    if (DialogManager* dialogs = Dialogs()) {
        dialogs->ShowVIPDialog();
    }
    // VIP time may have run out since the last refresh, so the click clears a dot that no longer
    // applies.
    if (WeeklyVip::SecondsLeft() <= 0) {
        SetDot(false);
    }
}

}  // namespace game
