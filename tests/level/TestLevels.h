#pragma once

#include <vector>

#include "game/services/data/LevelData.h"

namespace level_test {

// A level of the given rows (lowest first) on a board of the given width; each entry a life, 0 for an
// empty cell.
inline game::LevelData MakeLevel(const std::vector<std::vector<int>>& rows, int balls, int width = 9) {
    game::LevelData level;
    level.index = 40;  // level 41
    level.width = width;
    level.ballCount = balls;
    for (const auto& row : rows) {
        for (int c = 0; c < width; ++c) {
            const int life = c < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(c)] : 0;
            level.tiles.emplace_back(life > 0 ? 0 : -1, life, 0, 0);
        }
    }
    level.height = static_cast<int>(rows.size());
    return level;
}

}  // namespace level_test
