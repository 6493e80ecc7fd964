/*
 * Shows whether a spin is ready, or how long the wait for one lasts. CheckState sets the dot from
 * the turns left, the VIP time and the end of the wait. Tick draws the wait each second and ends
 * once there is nothing to count down; the next refresh starts it again.
 */
#include "game/meta/home/TurnBtn.h"

#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/progress/GameRules.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/CountDown.h"
#include "game/services/time/DailyRollover.h"
#include "game/services/time/TimeHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

bool TurnBtn::ShouldShow() const {
    return GameRules::IsUnlocked(GameConstants::UnlockFortuneWheelLevel,
                                 UserLevelDataHelper::GetCurrentLevelIndex());
}

void TurnBtn::FirstStart() {
    UpdateState();
}

void TurnBtn::UpdateState() {
    StartTicker(Tick(), "TurnBtn.Tick");
    CheckState();
}

void TurnBtn::CheckState() {
    DailyRollover::Run();
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    // Having no turns left overrides everything else. With turns left, running VIP time and a
    // positive TodayTurnCount light the dot even during the wait. Otherwise the wait decides: with
    // 40 seconds to go the dot is off.
    if (persister.GetTurnCount() <= 0) {
        SetDot(false);
    } else if (CountDown::Instance()->TimeRemaining(persister.GetVIP()) > 0 && Save()->TodayTurnCount > 0) {
        SetDot(true);
    } else {
        SetDot(CountDown::Instance()->TimeRemaining(persister.GetTurnAdsTurn()) <= 0);
    }
}

engine::Routine TurnBtn::Tick() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    while (true) {
        // Repeated each second so that a day change during the wait is applied before the turn
        // count is read.
        DailyRollover::Run();
        if (persister.GetTurnCount() <= 0) {
            SetTime(false);
            SetDot(false);
            co_return;
        }
        const engine::DateTime end = persister.GetTurnAdsTurn();
        if (CountDown::Instance()->TimeRemaining(end) <= 0) {
            SetTime(false);
            // Lights the dot as soon as the wait is over, without waiting for the next broadcast.
            CheckState();
            co_return;
        }
        SetTime(true, TimeHelper::GetPrettyTime(end - TimeHelper::GetServerTimeUTC(), false));
        co_yield engine::WaitForSeconds{1.f};
    }
}

void TurnBtn::OnClick() {
    LevelButtonBase::OnClick();
    if (DialogManager* dialogs = Dialogs()) {
        dialogs->ShowTurnDialog();
    }
}

}  // namespace game
