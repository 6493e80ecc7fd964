/*
 * Derives a level's board size, brick count and star thresholds from its stored fields. The counts
 * are worked out from the tiles on each call, so they follow changes to the record.
 */
#include "game/services/data/LevelData.h"

#include <algorithm>

#include "game/services/data/GameConstants.h"
#include "game/services/data/TileType.h"

namespace game {

int LevelData::BoardWidth() const {
    return IsSmallBlock() ? GameConstants::SmallBlockBoardWidth : GameConstants::NormalBlockBoardWidth;
}

int LevelData::RowCount() const {
    const int w = BoardWidth();
    // Rounds up, so a part-filled last row counts: 100 cells at width 9 give (100 + 8) / 9 = 12
    // rows, and no cells give 0.
    return static_cast<int>((tiles.size() + static_cast<std::size_t>(w) - 1) / static_cast<std::size_t>(w));
}

int LevelData::MustClearCount() const {
    return static_cast<int>(std::count_if(tiles.begin(), tiles.end(),
                                          [](const TileData& t) { return IsMustClearTileType(t.type); }));
}

LevelData::StarScores LevelData::DerivedStarScores() const {
    const float m = static_cast<float>(MustClearCount()) * 100.f;
    return {static_cast<int>(m * 0.1f), static_cast<int>(m * 0.4f), static_cast<int>(m * 0.86f)};
}

void LevelData::FillMissingStarScores() {
    // Thresholds that are all zero or all set are left alone. With 10 must-clear bricks, 0/500/0
    // becomes 100/500/860.
    const bool any = star1 != 0 || star2 != 0 || star3 != 0;
    const bool all = star1 != 0 && star2 != 0 && star3 != 0;
    if (!any || all)
        return;
    const StarScores derived = DerivedStarScores();
    if (star1 == 0)
        star1 = derived.star1;
    if (star2 == 0)
        star2 = derived.star2;
    if (star3 == 0)
        star3 = derived.star3;
    // A board with nothing to clear derives zeros; the given thresholds stand in for them.
    const int given = std::max({star1, star2, star3});
    if (star1 == 0)
        star1 = given;
    if (star2 == 0)
        star2 = given;
    if (star3 == 0)
        star3 = given;
}

}  // namespace game
