/*
 * Resets the daily counters and the prize wheel when the local date has changed, and counts
 * progress on daily tasks. Run checks the two parts separately, because each keeps its own stored
 * date, and flushes the preferences once if either was reset. Counting on a stored record goes
 * through Run first, then raises the counters and writes the record back. State is split between
 * the save record and StoredPrefs, so a reset has to update both.
 */
#include "game/services/time/DailyRollover.h"

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/persistence/TaskCounters.h"
#include "game/services/progress/GameRules.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/NewDayRule.h"

namespace game {

namespace {

bool RollTaskCounters(IDataPersister& persister) {
    auto sd = persister.GetSaveData();
    if (!sd) {
        LogManager::Error(LogTags::TIME, "DailyRollover > No save record; the task counters keep their day");
        return false;
    }
    // The full date comes from the preferences and the day of the month from the save record; the
    // second is used only when the first is empty or no date.
    if (!NewDayRule::IsNewDay(StoredPrefs::GetString(DailyRollover::kUpdateDayDate), sd->UpdateDay)) {
        return false;
    }
    sd->TaskBrick = 0;
    sd->TaskBooster = 0;
    sd->TaskAds = 0;
    sd->TaskLevel = 0;
    sd->TaskSkill = 0;
    sd->TaskTask = 0;
    // -1 stands for "not drawn yet", since 0 could be taken for a drawn item.
    sd->RandomProp = -1;
    // The day and the date below belong together: IsNewDay reads them as a pair, and without the
    // new date the counters would be cleared again on the next call.
    sd->UpdateDay = NewDayRule::TodayDayOfMonth();
    persister.SetSaveData(sd, true);
    StoredPrefs::SetString(DailyRollover::kUpdateDayDate, NewDayRule::TodayKey());
    return true;
}

bool RollWheel(IDataPersister& persister) {
    if (!NewDayRule::IsNewDay(StoredPrefs::GetString(DailyRollover::kTurnDateKey),
                              StoredPrefs::GetInt(DailyRollover::kTurnDayKey, 0))) {
        return false;
    }
    StoredPrefs::SetInt(DailyRollover::kTurnDayKey, NewDayRule::TodayDayOfMonth());
    StoredPrefs::SetString(DailyRollover::kTurnDateKey, NewDayRule::TodayKey());
    if (auto sd = persister.GetSaveData()) {
        sd->TodayTurnCount = GameConstants::TurnVipCount;
        persister.SetSaveData(sd, true);
    }
    persister.SetTurnCount(DailyRollover::kSpinsPerDay, true);
    // -1 marks a slot as open. The keys run from "Turn0" to "Turn7".
    for (int i = 0; i < DailyRollover::kWheelSlots; ++i) {
        StoredPrefs::SetInt(DailyRollover::TurnKey(i), -1);
    }
    return true;
}

}  // namespace

bool DailyRollover::Run() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    // Both calls are made before the results are combined; written as one || expression, a reset
    // of the tasks would skip the wheel.
    const bool tasks = RollTaskCounters(persister);
    const bool wheel = RollWheel(persister);
    if (tasks || wheel) {
        StoredPrefs::Save();
        LogManager::Debug(LogTags::TIME, "DailyRollover > A new day {0}: task counters {1}, wheel {2}",
                          NewDayRule::TodayKey(), tasks ? "reset" : "kept", wheel ? "reset" : "kept");
    }
    return tasks || wheel;
}

// Stepping a claimed counter would turn -1 into 0 and lose the claim. A daily 3 with history 40
// becomes 4 and 41; a daily -1 with history 40 stays -1 and becomes 41.
void DailyRollover::Raise(int& daily, int& history) {
    if (daily != -1) {
        ++daily;
    }
    ++history;
}

// Changes only the record in memory. It neither rolls the day over nor saves, which lets a caller
// make several changes and store them once.
bool DailyRollover::CountDailyTask(SaveData& record, TaskType type) {
    if (!GameRules::CountsDailyTask(UserLevelDataHelper::GetCurrentLevelIndex())) {
        return false;
    }
    const TaskCounters counters(record, type);
    // "star" has no daily counter; its lifetime count is worked out from the level records.
    int none = 0;
    Raise(counters.Daily() ? *counters.Daily() : none, counters.History());
    return true;
}

bool DailyRollover::CountDailyTask(TaskType type) {
    return CountDailyTask(type, HelperLocator::GetIDataPersister());
}

bool DailyRollover::CountDailyTask(TaskType type, IDataPersister& persister) {
    // Checked before the rollover, so a level that does not count causes no reset and no write
    // from here.
    if (!GameRules::CountsDailyTask(UserLevelDataHelper::GetCurrentLevelIndex())) {
        return false;
    }
    // Progress made after midnight counts for the new day.
    Run();
    // Fetched after Run(), so that a reset made there comes before this step and cannot wipe it
    // out.
    auto record = persister.GetSaveData();
    if (!record) {
        LogManager::Error(LogTags::TIME, "DailyRollover > No save record; the daily task is not counted");
        return false;
    }
    // The result can be ignored, because the level was already checked above.
    CountDailyTask(*record, type);
    persister.SetSaveData(record, true);
    return true;
}

}  // namespace game
