#pragma once

#include <string>
#include <vector>

#include "game/services/data/TileData.h"

namespace game {

// One level as stored in its file. Level play changes the record while it builds the board, so every
// use asks the reader for a new one.
struct LevelData {
    std::string key;  // the level editor's identifier; not read by the game
    std::string author;
    int index = 0;  // level number - 1
    // Row after row in rows of the board's width, lowest row first: cell i is column i % width,
    // row i / width.
    std::vector<TileData> tiles;
    int height = 0;  // rows as the editor saved them
    int width = 0;   // above 9: the 17-column board
    int reward = 0;
    int ballCount = 0;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    int levelType = 0;  // 0 normal, anything else a league level

    int LevelNo() const { return index + 1; }
    bool IsSmallBlock() const { return width > 9; }
    bool IsLeagueLevel() const { return levelType != 0; }

    // Columns of the board the level is played on (9 or 17).
    int BoardWidth() const;
    // Rows made by the cells on that board.
    int RowCount() const;
    // Cells the board must clear to win the level.
    int MustClearCount() const;
    // The star thresholds a board uses when the file gives none: the whole parts of 10, 40 and 86 per
    // cent of 100 points per must-clear brick.
    struct StarScores {
        int star1 = 0, star2 = 0, star3 = 0;
    };
    StarScores DerivedStarScores() const;
    // When the file gives some thresholds but not all, the missing ones are derived as above (never 0,
    // so the score bar never divides by zero). All three 0 stays as it is: the board derives them.
    void FillMissingStarScores();
};

}  // namespace game
