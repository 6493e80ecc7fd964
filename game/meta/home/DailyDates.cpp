/*
 * Asks NewDayRule whether the task counters are due, from the stored date and the caller's day
 * number, and stores today's key after a reset.
 */
#include "game/meta/home/DailyDates.h"

#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/time/NewDayRule.h"

namespace game {

bool DailyDates::TaskResetDue(int storedUpdateDay) {
    return NewDayRule::IsNewDay(StoredPrefs::GetString(kUpdateDayDate), storedUpdateDay);
}

void DailyDates::MarkTaskReset() {
    StoredPrefs::SetString(kUpdateDayDate, NewDayRule::TodayKey());
    StoredPrefs::Save();
}

}  // namespace game
