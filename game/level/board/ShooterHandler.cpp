/*
 * Places and turns the launch arrows. Init shows the main arrow upright and hides the mirrored
 * one, which Show brings up only while double ball is on. Reset turns arrows upright without
 * moving them.
 */
#include "game/level/board/ShooterHandler.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/board/BoardManager.h"
#include "game/level/boosters/DoubleBallHandler.h"

namespace game {

namespace {

bool DoubleOn() {
    BoardManager* board = BoardManager::Instance();
    return board && board->Boosters().DoubleOn();
}

// Keeps the arrow's own z, so its depth does not follow the ball.
void Place(engine::Transform* arrow, engine::Vector3 position, float angle) {
    arrow->gameObject()->SetActive(true);
    arrow->setPosition({position.x, position.y, arrow->position().z});
    arrow->setEulerAngles({0.f, 0.f, angle});
}

}  // namespace

void ShooterHandler::Init(engine::Vector3 ballPosition) {
    if (imgShooter) {
        Place(imgShooter.get(), ballPosition, 0.f);
    }
    if (imgDoubleShooter) {
        imgDoubleShooter->gameObject()->SetActive(false);
    }
}

void ShooterHandler::Show(engine::Vector3 ballPosition, engine::Vector3 d) {
    // An unturned arrow stands for straight up, hence the 90 degree offset: an aim of 45 degrees
    // turns the main arrow to -45 and the mirrored one to 45.
    const float angle = std::atan2(d.y, d.x) * 180.f / std::numbers::pi_v<float>;
    if (imgShooter) {
        Place(imgShooter.get(), ballPosition, angle - 90.f);
    }
    if (imgDoubleShooter && DoubleOn()) {
        Place(imgDoubleShooter.get(), ballPosition, 90.f - angle);
    }
}

void ShooterHandler::Reset() {
    if (imgShooter) {
        imgShooter->setEulerAngles({});
    }
    if (imgDoubleShooter && DoubleOn()) {
        imgDoubleShooter->setEulerAngles({});
    }
}

void ShooterHandler::Hide() {
    if (imgShooter) {
        imgShooter->gameObject()->SetActive(false);
    }
}

}  // namespace game
