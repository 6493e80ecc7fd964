#pragma once

#include <optional>

#include "game/services/data/Level.h"
#include "game/services/data/LevelData.h"

namespace game {

// Reads levels by number from the shipped level files.
class ILevelConfigHelper {
public:
    virtual ~ILevelConfigHelper() = default;

    // Level 99 as an older descriptor carrying `levelNo`; nullopt when level 99 cannot be read.
    virtual std::optional<Level> ReadDefaultLevel(int levelNo, bool lookForLevelAb,
                                                  bool applyMoveVarianceAb) = 0;
    // A new record of the level (of level 99 when the level is missing or empty); nullopt, logged and
    // reported, when the text cannot be read as a playable level.
    virtual std::optional<LevelData> ReadDefaultLevel(int levelNo) = 0;
};

}  // namespace game
