/*
 * Maps a task category to the counters that belong to it in a SaveData record. Parse turns a table
 * name into a TaskType, and the constructor uses that type to point the object at the matching
 * members. Nothing is copied, so reads and writes through the object act on the record itself,
 * which must outlive it.
 */
#include "game/services/persistence/TaskCounters.h"

#include "game/services/persistence/SaveData.h"

namespace game {

std::optional<TaskType> TaskCounters::Parse(std::string_view category) {
    // The position in this array is the enum value, so the order must match TaskType: "skill" sits
    // at index 4 and TaskType::skill is 4. The match is exact, so "Skill" gives nullopt.
    constexpr std::string_view names[] = {"brick", "booster", "ads", "level", "skill", "task", "star"};
    for (int i = 0; i < 7; ++i) {
        if (names[i] == category) {
            return static_cast<TaskType>(i);
        }
    }
    return std::nullopt;
}

// The type must be one of the seven enumerators, because History() and Step() dereference their
// pointers without a check.
TaskCounters::TaskCounters(SaveData& r, TaskType type) {
    switch (type) {
        case TaskType::brick:
            daily_ = &r.TaskBrick, history_ = &r.TaskHistoryBrick, step_ = &r.TaskHistoryBrickLevel;
            break;
        case TaskType::booster:
            daily_ = &r.TaskBooster, history_ = &r.TaskHistoryBooster, step_ = &r.TaskHistoryBoosterLevel;
            break;
        case TaskType::ads:
            daily_ = &r.TaskAds, history_ = &r.TaskHistoryAds, step_ = &r.TaskHistoryAsdLevel;
            break;
        case TaskType::level:
            daily_ = &r.TaskLevel, history_ = &r.TaskHistoryLevel, step_ = &r.TaskHistoryLevelLevel;
            break;
        case TaskType::skill:
            daily_ = &r.TaskSkill, history_ = &r.TaskHistorySkill, step_ = &r.TaskHistorySkillLevel;
            break;
        case TaskType::task:
            daily_ = &r.TaskTask, history_ = &r.TaskHistoryTask, step_ = &r.TaskHistoryTaskLevel;
            break;
        case TaskType::star:
            // daily_ stays null here, so DailyValue() gives 0 and users of Daily() must test for
            // null.
            history_ = &r.TaskHistoryStars, step_ = &r.TaskHistoryStarsLevel;
            break;
    }
}

}  // namespace game
