/*
 * Answers how much weekly VIP time is left, whether today's item was claimed, and starts a bought
 * week. The end date lives with the data persister and the claim in two preferences, which are
 * written and compared as a pair.
 */
#include "game/meta/vip/WeeklyVip.h"

#include <string>

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/store/ProductGrants.h"
#include "game/services/time/CountDown.h"
#include "game/services/time/NewDayRule.h"
#include "game/services/time/TimeHelper.h"

namespace game {

int WeeklyVip::SecondsLeft() {
    // With no countdown object the VIP counts as over, so IsActive is false too.
    CountDown* countDown = CountDown::Instance();
    return countDown ? countDown->TimeRemaining(HelperLocator::GetIDataPersister().GetVIP()) : 0;
}

bool WeeklyVip::ClaimedToday() {
    // No claim yet: no day of the month matches.
    if (!StoredPrefs::HasKey(kClaimDayKey)) {
        return false;
    }
    // Both stored parts are compared with today.
    return !NewDayRule::IsNewDay(StoredPrefs::GetString(kClaimDateKey), StoredPrefs::GetInt(kClaimDayKey));
}

void WeeklyVip::MarkClaimedToday() {
    StoredPrefs::SetInt(kClaimDayKey, NewDayRule::TodayDayOfMonth());
    StoredPrefs::SetString(kClaimDateKey, NewDayRule::TodayKey());
    StoredPrefs::Save();
}

bool WeeklyVip::Activate() {
    return ProductGrants::ActivateWeeklyVip(HelperLocator::GetIDataPersister());
}

}  // namespace game
