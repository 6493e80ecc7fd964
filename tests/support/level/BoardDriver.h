#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/level/board/STATE.h"

namespace game {
class BoardManager;
}

namespace testing_support {

// What a player needs of a board to play it: fire at an angle, step frames, watch a turn to its end
// and see the result. The simulator drives a bare board; a test of the whole scene drives the real
// input path.
class BoardDriver {
public:
    struct Turn {
        bool ended = false;        // the board took input again, or the level ended
        int frames = 0;            // logic frames the turn took
        int launched = 0;          // balls that left the launch point
        int homeCount = 0;         // balls counted home
        bool leftBoard = false;    // a ball was seen outside the walls
        bool insideBrick = false;  // a flying ball's centre was seen inside a brick (checked when asked)
    };

    virtual ~BoardDriver() = default;

    game::BoardManager& board() const { return *board_; }
    // Fires at the angle in degrees; false unless the board takes input.
    virtual bool Fire(float degrees) = 0;
    virtual void Step(int frames = 1) = 0;
    // Clock time of one Step.
    virtual double FrameSeconds() const = 0;
    // Steps until the board takes input again or the level ends; gives up after maxSeconds.
    Turn RunUntilTurnEnds(double maxSeconds = 120.0, bool checkInsideBricks = false);

    game::STATE State() const;
    bool Won() const { return won_.has_value() && *won_; }
    bool Lost() const { return won_.has_value() && !*won_; }
    int Results() const { return results_; }

protected:
    // The board to play and its results from now on.
    void Watch(game::BoardManager& board);
    // A new level: no result yet.
    void ForgetResult();

private:
    engine::Ref<game::BoardManager> board_;
    engine::ScopedConnection resultConnection_;
    std::optional<bool> won_;
    int results_ = 0;
};

}  // namespace testing_support
