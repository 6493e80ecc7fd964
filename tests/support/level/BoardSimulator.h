#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/content/level/BoardScene.h"
#include "game/level/board/STATE.h"
#include "game/services/data/LevelData.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

namespace game {
class BoardManager;
}

namespace testing_support {

// A board played without drawing: one logic frame per fixed step on a manual clock, a seeded
// generator, Fire(angle) and run-until-the-turn-ends. A fresh player (no VIP, nothing stored), whose
// save files live in a data folder of the simulator's own.
class BoardSimulator {
public:
    static constexpr double kStep = 0.02;

    struct Turn {
        bool ended = false;        // the board took input again, or the level ended
        int frames = 0;            // logic frames the turn took
        int launched = 0;          // balls that left the launch point
        int homeCount = 0;         // balls counted home
        bool leftBoard = false;    // a ball was seen outside the walls
        bool insideBrick = false;  // a flying ball's centre was seen inside a brick (checked when asked)
    };

    // With a screen of the window's size when drawing is asked for (screenshots), else no target.
    explicit BoardSimulator(bool draw = false, int seed = 1);
    ~BoardSimulator();

    // Reads the shipped level and builds it; false when it cannot be read.
    bool Load(int levelNo);
    void Load(game::LevelData level);

    game::BoardManager& board();
    FrameStepper& stepper() { return stepper_; }
    game::BoardScene::Rig& rig() { return rig_; }

    // Fires through the slider's path at the angle in degrees; false unless the board takes input.
    bool Fire(float degrees);
    // Steps until the board takes input again or the level ends; gives up after maxSeconds.
    Turn RunUntilTurnEnds(double maxSeconds = 120.0, bool checkInsideBricks = false);
    void Step(int frames = 1);

    game::STATE State() const;
    bool Won() const { return won_.has_value() && *won_; }
    bool Lost() const { return won_.has_value() && !*won_; }
    int Results() const { return results_; }

    // Hash of the bricks (index, life, row, removed), the launch point, the balls and the state.
    std::uint64_t BoardHash() const;
    // Rows of every live must-clear brick, for checks.
    std::vector<int> BrickRows() const;

private:
    TempDir dataFolder_;
    FrameStepper stepper_;
    game::BoardScene::Rig rig_;
    int seed_;
    std::optional<bool> won_;
    int results_ = 0;
};

}  // namespace testing_support
