#pragma once

#include <string>

#include "engine/core/Vector2.h"

namespace game {

// One scripted step of a lesson: its text, the pointing hand and where it points, and how it ends.
struct TutorialInfo {
    std::string text;
    bool isShowHand = false;
    engine::Vector2 handPos;
    bool isDone = false;
    bool canBackButton = false;
    // Seconds before the step closes by itself; 0 waits for the player.
    float closeTime = 0.f;

    TutorialInfo() = default;
    TutorialInfo(std::string stepText, bool showHand, engine::Vector2 handTarget)
        : text(std::move(stepText)), isShowHand(showHand), handPos(handTarget) {}
};

}  // namespace game
