#pragma once

namespace game {

// The turn state of the board.
enum class STATE : int {
    NONE = -1,
    CAN_INPUT = 0,
    MOVE_BALL = 1,
    MOVE_BLOCK = 2,
    GAMECLEAR = 3,
    GAMEOVER = 4,
    UNDO = 5,
    HAMMER = 6,
    REVIVAL = 7,
    STOPBALL = 8,
    LASER = 9,
    THUNDER = 10,
};

}  // namespace game
