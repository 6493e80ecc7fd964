#pragma once

#include <array>

namespace game {

class BoosterButtonHandler;
class DoubleBallHandler;
class HammerHandler;
class LaserBallHandler;
class ThunderHandler;

// The board's four booster buttons seen as one: each sequence that runs over all of them lives here
// once, with a missing button (a scene built without it) skipped. A cheap view; take a fresh one
// from the board rather than keeping it.
class BoardBoosters {
public:
    BoardBoosters(DoubleBallHandler* doubleBall, HammerHandler* hammer, ThunderHandler* thunder,
                  LaserBallHandler* laser);

    // In the order the level set-up has always started them (their lessons queue dialogs).
    const std::array<BoosterButtonHandler*, 4>& All() const { return all_; }

    void Init(int currentLevel) const;
    // A lesson arrow on any of them, except on `except` when given.
    bool AnyTutorial(const BoosterButtonHandler* except = nullptr) const;
    void DisableLockTexts() const;
    // The price and stock labels of the paid ones.
    void UpdateCosts() const;
    bool LaserOn() const;
    bool DoubleOn() const;

private:
    LaserBallHandler* laser_;
    DoubleBallHandler* double_;
    std::array<BoosterButtonHandler*, 4> all_;
};

}  // namespace game
