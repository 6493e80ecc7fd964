#pragma once

#include <utility>
#include <vector>

#include "game/level/board/BoardManager.h"
#include "game/level/bricks/CBlock.h"
#include "game/services/data/LevelData.h"
#include "game/services/data/TileType.h"

namespace level_test {

// One cell of a test level: a kind and a life; a default cell is empty.
struct Cell {
    game::TileType type = game::TileType::NONE;
    int life = 0;
    int rotDir = 0;
};

// A level of the given rows (lowest first) on a board of the given width, with one ball.
inline game::LevelData KindLevel(const std::vector<std::vector<Cell>>& rows, int width = 9, int balls = 1) {
    game::LevelData level;
    level.index = 40;
    level.width = width;
    level.ballCount = balls;
    for (const auto& row : rows) {
        for (int c = 0; c < width; ++c) {
            const Cell cell = c < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(c)] : Cell{};
            level.tiles.emplace_back(static_cast<int>(cell.type), cell.life, 0, cell.rotDir);
        }
    }
    level.height = static_cast<int>(rows.size());
    return level;
}

// The brick made for the tile at (x, row) of the level.
template <typename Kind = game::CBlock>
Kind* TileAt(game::BoardManager& board, int x, int row) {
    const std::size_t i = static_cast<std::size_t>(x + board.Width() * row);
    return i < board.Blocks().size() ? dynamic_cast<Kind*>(board.Blocks()[i].get()) : nullptr;
}

}  // namespace level_test
