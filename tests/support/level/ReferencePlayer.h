#pragma once

namespace testing_support {

class BoardDriver;

// A player that plays a loaded level turn by turn through a board driver: it picks an angle, fires,
// watches the volley (recalling it once the recall button lights, as a person would) and keeps what
// a difficulty measure needs. Subclasses only choose the angle.
class ReferencePlayer {
public:
    struct Result {
        bool cleared = false;
        int turns = 0;
        bool stuck = false;  // a turn did not end in time
        int recalls = 0;     // volleys called back because they dragged on
        // The fewest rows that stood between the lowest descending must-clear brick and the
        // game-over row at any turn start: 1 means the bricks stood on the warning row.
        int rowsToSpare = 0;
        int score = 0;
        int stars = 0;  // by the score lines, on a win only
    };

    explicit ReferencePlayer(BoardDriver& sim) : sim_(sim) {}
    virtual ~ReferencePlayer() = default;
    ReferencePlayer(const ReferencePlayer&) = delete;
    ReferencePlayer& operator=(const ReferencePlayer&) = delete;

    // The angle in degrees for the board as it stands.
    virtual float ChooseAngle() = 0;
    // Plays the loaded level to its end, or up to maxTurns.
    Result Play(int maxTurns = 150);

    // Life left in the must-clear bricks, to see whether a volley broke anything.
    int MustClearLife() const;
    // Stars a score earns against the three lines: one per line reached, so a full bar is three.
    static int StarsFor(int score, int star1, int star2, int star3);

    // The angles a player can fire at, as the board clamps them.
    static constexpr float kMinAngle = 5.f;
    static constexpr float kMaxAngle = 175.f;

protected:
    // Called after each volley, with whether it took any life off the must-clear bricks.
    virtual void OnVolley(bool brokeSomething) { (void)brokeSomething; }
    int Turn() const { return turn_; }
    BoardDriver& sim_;

private:
    int RowsToSpareNow() const;

    int turn_ = 0;
};

}  // namespace testing_support
