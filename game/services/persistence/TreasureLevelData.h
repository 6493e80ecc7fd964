/*
 * Pairs a level number with its parent type and lists both for a visitor through Fields.
 */
#pragma once

#include "game/services/persistence/LevelParentType.h"

namespace game {

// A level chosen in a treasure event.
struct TreasureLevelData {
    int LevelNo = 0;
    // The type is written with its namespace because the member has the same name; unqualified,
    // the name would change meaning within the struct, which compilers such as GCC reject.
    game::LevelParentType LevelParentType = game::LevelParentType::Default;

    static constexpr const char* kTypeName = "VellGames.Korvane.Helpers.GiftEvents.TreasureLevelData";
    static constexpr bool kValueType = true;

    template <class V>
    static void Fields(V&& v) {
        v("LevelNo", &TreasureLevelData::LevelNo);
        v("LevelParentType", &TreasureLevelData::LevelParentType);
    }
};

}  // namespace game
