#pragma once

#include <string>

namespace game {

// One cell of a level file.
struct TileData {
    int type = 0;       // a TileType value
    int life = 0;       // hits the brick takes
    int moveRange = 0;  // span of a sideways-moving brick in cells, the sign its direction; 0 fixed
    int rotDir = 0;     // spin of a rotating brick: 1, -1, or 0 for none
    std::string extra;  // GameConstants::PreGameBooster on a cell a pre-level booster filled

    TileData() = default;
    TileData(int type_, int life_, int moveRange_, int rotDir_)
        : type(type_), life(life_), moveRange(moveRange_), rotDir(rotDir_) {}

    bool operator==(const TileData&) const = default;
};

}  // namespace game
