#pragma once

#include "engine/core/Component.h"

// The development path straight onto a level: in the main scene, the level opens through the level
// controller as a new player's first level does (no pre-level window, no life used); the result then
// takes the usual road home.
class DevLevelRunner : public engine::Component {
public:
    // The level opened when the scene has started.
    int firstLevel = 1;

    void Start() override { Open(firstLevel); }

    // False (and logged) when the level cannot be read or there is no level controller.
    bool Open(int levelNo);
};
