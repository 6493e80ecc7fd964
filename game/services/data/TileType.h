#pragma once

namespace game {

// The cell kinds of a level file; the numbers are the file format.
enum class TileType : int {
    NONE = -1,
    NORMAL = 0,
    LD = 1,
    LU = 2,
    RD = 3,
    RU = 4,
    ROWHIT = 5,
    COLUMNHIT = 6,
    MOVEUP = 7,
    FIXED = 8,
    INFINITYFIXED = 9,
    CO = 10,
    CC = 11,
    FCO = 12,
    FCC = 13,
    BOMB = 14,
    BALLADD = 15,
    BOOSTER = 16,
    COINADD = 17,
    KEY = 18,
    LOCK = 19,
    GO = 20,
    GC = 21,
    CHAIN = 22,
    TXT = 23,
    BALLADD2 = 24,
    BALLADD3 = 25,
    COLUMNBOMB = 26,
    CROSSBOMB = 27,
    AROUNDBOMB = 28,
    ROT = 29,
};

inline constexpr int kFirstTileType = -1;
inline constexpr int kLastTileType = 29;

constexpr bool IsKnownTileType(int type) {
    return type >= kFirstTileType && type <= kLastTileType;
}

// Whether the board must destroy a brick of this kind to win: not empty cells, line hitters, the
// move-up item, the unbreakable wall, extra-ball items or boosters.
constexpr bool IsMustClearTileType(int type) {
    switch (static_cast<TileType>(type)) {
        case TileType::NONE:
        case TileType::ROWHIT:
        case TileType::COLUMNHIT:
        case TileType::MOVEUP:
        case TileType::INFINITYFIXED:
        case TileType::BALLADD:
        case TileType::BOOSTER:
        case TileType::BALLADD2:
        case TileType::BALLADD3:
            return false;
        default:
            return IsKnownTileType(type);
    }
}

}  // namespace game
