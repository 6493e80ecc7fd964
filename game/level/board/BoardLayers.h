#pragma once

namespace game {

// The physics layers of the board by name. Walls, ceiling and floor are on "BG", bricks on "block";
// balls and the pass-through items have their own so the matrix can keep balls apart.
struct BoardLayers {
    static constexpr int BG = 8;
    static constexpr int block = 9;
    static constexpr int ball = 10;
    static constexpr int item = 11;
    static constexpr int touch = 12;  // the board's pointer area: touches nothing

    static constexpr int Mask(int layer) { return 1 << layer; }
};

}  // namespace game
