#include "game/meta/home/DailyDates.h"

#include "engine/text/DateTime.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/HelperLocator.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/time/NewDayRule.h"

namespace game {

bool DailyDates::SignedInToday() {
    const engine::DateTime last = HelperLocator::GetIDataPersister().GetSign();
    if (last == engine::DateTime::MinValue()) {
        return false;
    }
    return !NewDayRule::IsNewDay(last.ToString("yyyy-MM-dd"), last.Day());
}

bool DailyDates::VipClaimedToday() {
    if (!StoredPrefs::HasKey(kVipDay)) {
        return false;
    }
    return !NewDayRule::IsNewDay(StoredPrefs::GetString(kVipDate), StoredPrefs::GetInt(kVipDay));
}

bool DailyDates::TaskResetDue(int storedUpdateDay) {
    return NewDayRule::IsNewDay(StoredPrefs::GetString(kUpdateDayDate), storedUpdateDay);
}

void DailyDates::MarkTaskReset() {
    StoredPrefs::SetString(kUpdateDayDate, NewDayRule::TodayKey());
    StoredPrefs::Save();
}

}  // namespace game
