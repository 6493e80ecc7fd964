#pragma once

#include <vector>

namespace testing_support {

class BoardSimulator;

// A simple player for tests: traces the first ball's path for a fan of angles against the bricks
// now on the board and fires where the path meets the most (and the lowest) bricks.
class AimingBot {
public:
    struct Result {
        bool cleared = false;
        int turns = 0;
        bool stuck = false;  // a turn did not end in time
        int recalls = 0;     // volleys called back because they dragged on
    };

    explicit AimingBot(BoardSimulator& sim) : sim_(sim) {}

    // The best angle for the board as it stands.
    float ChooseAngle();
    // Life left in the must-clear bricks, to see whether a volley broke anything.
    int MustClearLife() const;
    // Plays the loaded level to its end, or up to maxTurns.
    Result Play(int maxTurns = 150);

private:
    float Score(float degrees);

    BoardSimulator& sim_;
    int turn_ = 0;
    bool flip_ = false;
};

}  // namespace testing_support
