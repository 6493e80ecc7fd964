/*
 * Describes one chosen level by number, origin and difficulty, and names the three to a visitor
 * through Fields.
 */
#pragma once

#include "game/services/persistence/LevelDifficultyType.h"
#include "game/services/persistence/LevelParentType.h"

namespace game {

// A level chosen in a tree-house event.
struct GiftTreeHouseSelectedLevel {
    // All three defaults have the numeric value 0, so a new record reads as level 0 with Default
    // origin and Unknown difficulty.
    int LevelNo = 0;
    LevelParentType Type = LevelParentType::Default;
    LevelDifficultyType Difficulty = LevelDifficultyType::Unknown;

    static constexpr const char* kTypeName =
        "VellGames.Korvane.Helpers.GiftEvents.GiftTreeHouseSelectedLevel";

    template <class V>
    static void Fields(V&& v) {
        v("LevelNo", &GiftTreeHouseSelectedLevel::LevelNo);
        v("Type", &GiftTreeHouseSelectedLevel::Type);
        v("Difficulty", &GiftTreeHouseSelectedLevel::Difficulty);
    }
};

}  // namespace game
