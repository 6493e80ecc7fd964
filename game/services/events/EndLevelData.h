/*
 * Carries the result of one level to the won and failed events, together with a count per
 * generated item type that only the methods below can reach.
 */
#pragma once

#include <map>
#include <string>

#include "game/services/LevelProgressType.h"
#include "game/services/events/GeneratedSpecialItemType.h"

namespace game {

// The argument of the level-won and level-failed events.
class EndLevelData {
public:
    void IncreaseGeneratedSpecialItemCount(GeneratedSpecialItemType type) {
        ++_generatedSpecialItemCounts[type];
    }
    int GetGeneratedSpecialItemCount(GeneratedSpecialItemType type) const {
        // Uses find because operator[] is not const and would insert a zero entry for a type never
        // counted.
        const auto it = _generatedSpecialItemCounts.find(type);
        return it == _generatedSpecialItemCounts.end() ? 0 : it->second;
    }
    void Reset() { *this = EndLevelData(); }

    LevelProgressType LevelType = LevelProgressType::Default;
    int LevelNo = 0;
    std::string LevelName;
    bool IsLastLevel = false;
    bool FirstTry = false;
    int StarsWon = 0;
    int ExtraMovesLeft = 0;

private:
    std::map<GeneratedSpecialItemType, int> _generatedSpecialItemCounts;
};

}  // namespace game
