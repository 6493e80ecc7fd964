#pragma once

#include "engine/core/Component.h"
#include "game/content/level/BoardScene.h"

// The development path straight onto a level: builds it on the board, shows the result when the
// level ends, and a tap then opens the next level (after a win) or the same one again.
class DevLevelRunner : public engine::Component {
public:
    game::BoardScene::Rig rig;
    // The level opened when the scene has woken.
    int firstLevel = 1;

    void Start() override { Open(firstLevel); }

    // False (and logged) when the level cannot be read.
    bool Open(int levelNo);
    void Update() override;

private:
    void OnResult(bool won, int stars);

    int levelNo_ = 1;
    bool waitingForTap_ = false;
    bool won_ = false;
    int framesShown_ = 0;
};
