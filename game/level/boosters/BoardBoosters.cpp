#include "game/level/boosters/BoardBoosters.h"

#include "game/level/boosters/DoubleBallHandler.h"
#include "game/level/boosters/HammerHandler.h"
#include "game/level/boosters/LaserBallHandler.h"
#include "game/level/boosters/ThunderHandler.h"

namespace game {

BoardBoosters::BoardBoosters(DoubleBallHandler* doubleBall, HammerHandler* hammer, ThunderHandler* thunder,
                             LaserBallHandler* laser)
    : laser_(laser), double_(doubleBall), all_{doubleBall, hammer, thunder, laser} {}

void BoardBoosters::Init(int currentLevel) const {
    for (BoosterButtonHandler* each : all_) {
        if (each) {
            each->Init(currentLevel);
        }
    }
}

bool BoardBoosters::AnyTutorial(const BoosterButtonHandler* except) const {
    for (const BoosterButtonHandler* each : all_) {
        if (each && each != except && each->IsTutorial()) {
            return true;
        }
    }
    return false;
}

void BoardBoosters::DisableLockTexts() const {
    for (BoosterButtonHandler* each : all_) {
        if (each) {
            each->DisableLockText();
        }
    }
}

void BoardBoosters::UpdateCosts() const {
    for (BoosterButtonHandler* each : all_) {
        if (each && !each->IsFree()) {
            each->UpdateCost();
        }
    }
}

bool BoardBoosters::LaserOn() const {
    return laser_ && laser_->UseLaser();
}

bool BoardBoosters::DoubleOn() const {
    return double_ && double_->IsUse();
}

}  // namespace game
