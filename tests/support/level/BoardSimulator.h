#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/content/level/BoardScene.h"
#include "game/level/board/STATE.h"
#include "game/services/data/LevelData.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"
#include "tests/support/level/BoardDriver.h"

namespace game {
class BoardManager;
}

namespace testing_support {

// A board played without drawing: one logic frame per fixed step on a manual clock, a seeded
// generator, Fire(angle) and run-until-the-turn-ends. A fresh player (no VIP, nothing stored), whose
// save files live in a data folder of the simulator's own.
class BoardSimulator : public BoardDriver {
public:
    static constexpr double kStep = 0.02;

    // With a screen of the window's size when drawing is asked for (screenshots), else no target.
    explicit BoardSimulator(bool draw = false, int seed = 1);
    ~BoardSimulator() override;

    // Reads the shipped level and builds it; false when it cannot be read.
    bool Load(int levelNo);
    void Load(game::LevelData level);

    FrameStepper& stepper() { return stepper_; }
    game::BoardScene::Rig& rig() { return rig_; }

    // Fires through the slider's path at the angle in degrees; false unless the board takes input.
    bool Fire(float degrees) override;
    void Step(int frames = 1) override;

    // Hash of the bricks (index, life, row, removed), the launch point, the balls and the state.
    std::uint64_t BoardHash() const;
    // Rows of every live must-clear brick, for checks.
    std::vector<int> BrickRows() const;

protected:
    double FrameSeconds() const override { return kStep; }

private:
    TempDir dataFolder_;
    FrameStepper stepper_;
    game::BoardScene::Rig rig_;
    int seed_;
};

}  // namespace testing_support
