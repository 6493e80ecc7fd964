/*
 * Decides whether the task button's dot is lit. CheckState brings the day up to date, then
 * compares the player's counters with the mission table, daily tasks first and achievements only
 * if no daily task is ready. Of turns a mission's category into those counters. There is no
 * routine here: the dot changes at the first start and with each refresh.
 */
#include "game/meta/home/TaskBtn.h"

#include <string>

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/MissionData.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/persistence/TaskCounters.h"
#include "game/services/progress/GameRules.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/DailyRollover.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

// One category's progress: daily is compared with a daily task's target, history with the
// achievement target that step selects.
struct Counters {
    int daily;
    int history;
    int step;
};

// A category that is not a task kind counts 0 everywhere.
Counters Of(SaveData& sd, const std::string& category) {
    const auto type = TaskCounters::Parse(category);
    if (!type) {
        return {0, 0, 0};
    }
    const TaskCounters c(sd, *type);
    return {c.DailyValue(), c.History(), c.Step()};
}

// TodayTask holds indices into the daily table, and TaskRandom holds, at the same position, the
// tier that selects the target in count. With task 4, tier 1 and counts 3, 5 and 10, the daily
// counter must reach 5.
bool DailyDone(SaveData& sd, const MissionData& daily, int level) {
    for (std::size_t p = 0; p < sd.TodayTask.size(); ++p) {
        const int task = sd.TodayTask[p];
        // A position without an entry gets -1, which the tier check below rejects.
        const int tier = p < sd.TaskRandom.size() ? sd.TaskRandom[p] : -1;
        // The sign is tested before the cast, as a negative index would turn into a huge unsigned
        // one. A bad entry is logged and skipped, so the remaining tasks can still light the dot.
        if (task < 0 || static_cast<std::size_t>(task) >= daily.DailyMissionInfoList.size()) {
            LogManager::Error(LogTags::GENERAL, "TaskBtn > today's task {0} is not in the table", task);
            continue;
        }
        const MissionInfo& m = daily.DailyMissionInfoList[static_cast<std::size_t>(task)];
        if (tier < 0 || static_cast<std::size_t>(tier) >= m.count.size()) {
            LogManager::Error(LogTags::GENERAL, "TaskBtn > task {0} has no tier {1}", task, tier);
            continue;
        }
        // A claimed task holds -1 and never reaches its count.
        if (m.unlockLevel < level && Of(sd, m.category).daily >= m.count[static_cast<std::size_t>(tier)]) {
            return true;
        }
    }
    return false;
}

bool AchievementDone(SaveData& sd, const MissionData& daily, int level) {
    for (const MissionInfo& a : daily.AchievementMissionInfoList) {
        // The level must be above unlockLevel: a mission with 5 counts from level 6 on. DailyDone
        // uses the same rule.
        if (a.unlockLevel >= level) {
            continue;
        }
        const Counters c = Of(sd, a.category);
        // With counts 10 and 50, step 1 needs a history of 50. Step 2 is past the end, so that
        // achievement has nothing left to reach.
        if (c.step >= 0 && static_cast<std::size_t>(c.step) < a.count.size() &&
            c.history >= a.count[static_cast<std::size_t>(c.step)]) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool TaskBtn::ShouldShow() const {
    return GameRules::IsUnlocked(GameConstants::UnlockDailyMissionLevel,
                                 UserLevelDataHelper::GetCurrentLevelIndex());
}

void TaskBtn::FirstStart() {
    UpdateState();
}

void TaskBtn::UpdateState() {
    CheckState();
}

void TaskBtn::CheckState() {
    // Runs before the save data is read, so a change of day is taken into account in this same
    // check.
    DailyRollover::Run();
    const auto daily = HelperLocator::GetIDataPersister().GetMissionData();
    if (!daily) {
        SetDot(false);
        return;
    }
    const auto sd = Save();
    const int level = UserLevelDataHelper::GetCurrentLevelIndex();
    SetDot(DailyDone(*sd, *daily, level) || AchievementDone(*sd, *daily, level));
}

void TaskBtn::OnClick() {
    LevelButtonBase::OnClick();
    if (DialogManager* dialogs = Dialogs()) {
        dialogs->ShowTaskDialog();
    }
}

}  // namespace game
