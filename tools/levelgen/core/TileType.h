#pragma once

#include <array>

namespace levelgen {

// Cell kinds of a level file; the numbers are the file format.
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
inline constexpr int kTileTypeCount = kLastTileType - kFirstTileType + 1;

constexpr int ToInt(TileType t) {
    return static_cast<int>(t);
}

// Must the player destroy this kind to win? Empty cells, pick-ups, line hitters and the unbreakable
// wall are not on the board's must-clear list.
bool IsMustClear(int type);

// Kinds that hold their cell when the rows move down (pinned bricks, a chained brick): if they start
// above the top visible row they are hidden with no collider for ever, so they must start visible.
bool IsPinned(int type);

// The first level in which a kind appears. The tutorials fix some of them (power bricks 2, ghosts 19,
// spinning bricks 31, the four-cell brick 38, gold bricks 42); the rest are spread over the first
// episodes so that each level brings at most a couple of new kinds.
int IntroLevel(int type);

// Side-moving bricks are not a cell kind of their own but arrive at this level.
inline constexpr int kSideMoveIntroLevel = 34;

}  // namespace levelgen
