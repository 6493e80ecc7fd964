#pragma once

#include <vector>

#include "tests/support/level/ReferencePlayer.h"

namespace testing_support {

// The aiming bot: traces the first ball's path for a fan of angles against the bricks now on the
// board and fires where it meets the most (and the lowest) bricks. Asked to try its volleys, it plays
// the best traced angles and a fan across the board on the board itself, takes each back with the
// game's undo, and fires the one that scored most (a brick broken low on the board counting extra).
class AimingBot : public ReferencePlayer {
public:
    // The plain fan of tried angles runs every kTrialFanStep degrees from fanShift past the first.
    static constexpr float kTrialFanStep = 12.f;

    // Without tryVolleys the bot fires where the trace points, much faster and about as safely, but
    // leaves points on the board.
    explicit AimingBot(BoardDriver& sim, bool tryVolleys = false, float fanShift = kTrialFanStep / 2)
        : ReferencePlayer(sim), tryVolleys_(tryVolleys), fanShift_(fanShift) {}

    float ChooseAngle() override;

    // What a volley tried and taken back did.
    struct Trial {
        int score = 0;      // points it made
        int lifeTaken = 0;  // life it took off the must-clear bricks
        int lowBroken = 0;  // must-clear bricks it broke within a few rows of the game-over row
    };
    // Plays a volley at the angle until no ball is left on the board (or the recall lights), then
    // undoes it; the board takes input again as before. Throws when the volley cannot be taken back.
    Trial TryVolley(float degrees);

protected:
    // Where the first ball's traced path meets the most (and the lowest) bricks.
    float TracedAngle();
    void OnVolley(bool brokeSomething) override;

private:
    float Score(float degrees);
    // The best traced angles, at least a few degrees apart, best first.
    std::vector<float> Candidates(int count);

    bool tryVolleys_;
    float fanShift_;
    bool flip_ = false;
};

}  // namespace testing_support
