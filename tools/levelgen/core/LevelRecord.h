#pragma once

#include <string>
#include <vector>

namespace levelgen {

// One cell as the level file stores it.
struct LevelTile {
    int type = -1;
    int life = 0;
    int moveRange = 0;
    int rotDir = 0;
    std::string extra;

    bool operator==(const LevelTile&) const = default;
};

// One level file. Tiles run row after row, the lowest row first: tile i is column i % width,
// row i / width.
struct LevelRecord {
    std::string key;
    std::string author;
    int index = 0;
    std::vector<LevelTile> tiles;
    int height = 0;
    int width = 0;
    int reward = 0;
    int ballCount = 0;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    int levelType = 0;

    LevelTile& At(int x, int y) { return tiles[static_cast<size_t>(y * width + x)]; }
    const LevelTile& At(int x, int y) const { return tiles[static_cast<size_t>(y * width + x)]; }
};

}  // namespace levelgen
