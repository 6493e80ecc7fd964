/*
 * Numbers the item kinds by which EndLevelData keys its counts.
 */
#pragma once

#include <cstdint>

namespace game {

enum class GeneratedSpecialItemType : std::int32_t {
    Rotor = 0,
    Tnt = 1,
    Puzzle = 2,
    PuzzlePuzzleCombo = 3,
    None = 4,
};

}  // namespace game
