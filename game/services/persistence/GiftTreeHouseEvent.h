/*
 * Holds the state of a tree-house event: difficulties, extra moves, chosen levels, gifts and
 * progress. Fields names these members to a visitor, with selectedLevels as a list of records that
 * have a Fields of their own.
 */
#pragma once

#include <vector>

#include "game/services/persistence/GiftData.h"
#include "game/services/persistence/GiftTreeHouseSelectedLevel.h"
#include "game/services/persistence/LevelDifficultyType.h"

namespace game {

// Per-kind data of a tree-house event.
struct GiftTreeHouseEvent {
    std::vector<LevelDifficultyType> levelsDifficulty;
    std::vector<int> extraMoves;
    std::vector<GiftTreeHouseSelectedLevel> selectedLevels;
    std::vector<GiftData> gifts;
    int lastUnlockedLevel = 1;
    bool claimed = false;

    void init() {
        levelsDifficulty.clear();
        extraMoves.clear();
        gifts.clear();
    }

    static constexpr const char* kTypeName = "VellGames.Korvane.Helpers.GiftEvents.GiftTreeHouseEvent";

    template <class V>
    static void Fields(V&& v) {
        // The name is "levelsDifficulty" here but "levelDifficulty" in GiftTreasureEvent, so the
        // two records do not share a key for their difficulty lists.
        v("levelsDifficulty", &GiftTreeHouseEvent::levelsDifficulty);
        v("extraMoves", &GiftTreeHouseEvent::extraMoves);
        v("selectedLevels", &GiftTreeHouseEvent::selectedLevels);
        v("gifts", &GiftTreeHouseEvent::gifts);
        v("lastUnlockedLevel", &GiftTreeHouseEvent::lastUnlockedLevel);
        v("claimed", &GiftTreeHouseEvent::claimed);
    }
};

}  // namespace game
