#include "game/meta/home/VIPBtn.h"

#include "game/meta/home/DailyDates.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/CountDown.h"
#include "game/services/time/TimeHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

int VipLeft() {
    return CountDown::Instance()->TimeRemaining(HelperLocator::GetIDataPersister().GetVIP());
}

}  // namespace

bool VIPBtn::ShouldShow() const {
    return UserLevelDataHelper::GetCurrentLevelIndex() > GameConstants::UnlockVipLevel - 1;
}

void VIPBtn::FirstStart() {
    UpdateState();
}

void VIPBtn::UpdateState() {
    SetDot(VipLeft() > 0 && !DailyDates::VipClaimedToday());
    StartTicker(Tick(), "VIPBtn.Tick");
}

engine::Routine VIPBtn::Tick() {
    while (true) {
        if (VipLeft() <= 0) {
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
    if (VipLeft() <= 0) {
        SetDot(false);
    }
}

}  // namespace game
