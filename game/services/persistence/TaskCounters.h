#pragma once

#include <optional>
#include <string_view>

#include "game/services/persistence/TaskType.h"

namespace game {

struct SaveData;

// The save record's three counters of a mission category: today's count (-1 once today's task was
// claimed; "star" has none), the lifetime count and the achievement's next step.
class TaskCounters {
public:
    TaskCounters(SaveData& record, TaskType type);

    // The category of a mission-table name; nullopt for a name that is not one.
    static std::optional<TaskType> Parse(std::string_view category);

    int* Daily() const { return daily_; }
    int& History() const { return *history_; }
    int& Step() const { return *step_; }
    // The daily progress as a row shows it: 0 for "star".
    int DailyValue() const { return daily_ ? *daily_ : 0; }

private:
    int* daily_ = nullptr;
    int* history_ = nullptr;
    int* step_ = nullptr;
};

}  // namespace game
