/*
 * Switches the button between a dot, while today's sign-in is open, and a countdown once it is
 * claimed. UpdateState picks the side, and UpdateTime runs only on the claimed side. FirstStart
 * also stores the unlock mark in the save data.
 */
#include "game/meta/home/SignBtn.h"

#include "engine/core/GameObject.h"
#include "game/meta/signin/Sign.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/progress/GameRules.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/CountDown.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

bool SignBtn::ShouldShow() const {
    return GameRules::IsUnlocked(GameConstants::UnlockDailyCheckInLevel,
                                 UserLevelDataHelper::GetCurrentLevelIndex());
}

void SignBtn::FirstStart() {
    UpdateState();
    auto sd = Save();
    // The flag is tested first so that the data is saved once and not at every start.
    if (!sd->UnlockDailyCheckInLevel) {
        sd->UnlockDailyCheckInLevel = true;
        HelperLocator::GetIDataPersister().SetSaveData(sd, true);
    }
}

void SignBtn::UpdateState() {
    const bool signedToday = Sign::ClaimedToday();
    SetDot(!signedToday);
    // Hidden before the routine starts, since the routine is what turns the time back on.
    SetTime(false);
    if (signedToday) {
        StartTicker(UpdateTime(), "SignBtn.UpdateTime");
    } else {
        StopTicker();
    }
}

engine::Routine SignBtn::UpdateTime() {
    // The time to the next sign-in while today's is done.
    while (Sign::ClaimedToday()) {
        SetTime(true, CountDown::Instance()->GetLocalHourAndMin());
        co_yield engine::WaitForSeconds{1.f};
    }
    // Reached when the claim no longer counts for today; the button changes back to its dot by
    // itself, without waiting for a broadcast.
    SetTime(false);
    SetDot(true);
}

void SignBtn::OnClick() {
    LevelButtonBase::OnClick();
    if (DialogManager* dialogs = Dialogs()) {
        dialogs->ShowSign_inDialog();
    }
    auto sd = Save();
    // Sets the same mark as FirstStart, and saves only if it is still missing.
    if (!sd->UnlockDailyCheckInLevel) {
        sd->UnlockDailyCheckInLevel = true;
        HelperLocator::GetIDataPersister().SetSaveData(sd, true);
    }
}

}  // namespace game
