#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/services/LevelProgressType.h"

namespace game {

// The older level descriptor, read only by the example scene and the unused descriptor reader.
struct Level {
    Level();

    std::string GameId;  // a new UUID on construction
    std::string VariantId;
    std::string ABTestName;
    std::optional<std::string> levelName;

    LevelProgressType LevelType = LevelProgressType::Default;
    int DefaultLevelNo = 0;
    int LevelNo = 0;
    int ScoreGoal = 0;
    int PercentGoal = 0;
    int StarOne = 0;
    int StarTwo = 0;
    int StarThree = 0;
    int MoveGoal = 0;
    int StageCount = 0;

    std::string LevelName() const;
    bool IsLeagueLevel() const { return LevelType == LevelProgressType::League; }

    // Members matched by name; nullopt with the reason for text that is not a JSON object or a member
    // of the wrong kind.
    static std::optional<Level> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace game
