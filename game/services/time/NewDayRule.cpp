/*
 * Decides whether a stored day is still today, from the device's local clock. IsNewDay compares
 * the full date key when it has a well-formed one and otherwise falls back on the day of the
 * month. A caller stores TodayKey and TodayDayOfMonth after acting on a new day, or the same day
 * is reported as new again.
 */
#include "game/services/time/NewDayRule.h"

#include <cctype>

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/services/time/TimeHelper.h"

namespace game {

engine::DateTime NewDayRule::LocalNow() {
    return TimeHelper::LocalTimeNow();
}

std::string NewDayRule::TodayKey() {
    return LocalNow().ToString("yyyy-MM-dd");
}

int NewDayRule::TodayDayOfMonth() {
    return LocalNow().Day();
}

// Checks the shape only, ten characters with dashes at 4 and 7 and digits elsewhere; "2024-99-99"
// passes.
bool NewDayRule::IsDateKey(std::string_view key) {
    if (key.size() != 10 || key[4] != '-' || key[7] != '-')
        return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        // isdigit is undefined for negative values, which a plain char may hold, hence the cast.
        if (i != 4 && i != 7 && !std::isdigit(static_cast<unsigned char>(key[i])))
            return false;
    }
    return true;
}

bool NewDayRule::IsNewDay(std::string_view storedDateKey, int storedDayOfMonth) {
    if (!storedDateKey.empty()) {
        // The test is for inequality, not for a later date, so a clock set back to yesterday also
        // counts as a new day.
        if (IsDateKey(storedDateKey))
            return storedDateKey != TodayKey();
        LogManager::Error(LogTags::TIME, "NewDayRule > '{0}' is not a date; comparing the day of the month",
                          std::string(storedDateKey));
    }
    return storedDayOfMonth != TodayDayOfMonth();
}

}  // namespace game
