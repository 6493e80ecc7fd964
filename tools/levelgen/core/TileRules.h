#pragma once

#include <array>

#include "game/services/data/TileType.h"

// The generator's rules over the cell kinds: which are pinned, and the level each first appears in.
namespace levelgen {

// The game's own cell kinds: the generator writes exactly what the level reader reads.
using game::kFirstTileType;
using game::kLastTileType;
using game::TileType;
inline constexpr int kTileTypeCount = kLastTileType - kFirstTileType + 1;

constexpr int ToInt(TileType t) {
    return static_cast<int>(t);
}

// Must the player destroy this kind to win? As the board decides it.
constexpr bool IsMustClear(int type) {
    return game::IsMustClearTileType(type);
}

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
