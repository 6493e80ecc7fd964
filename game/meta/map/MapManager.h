#pragma once

#include "engine/core/Component.h"

namespace game {

// The map's sizes as the scene keeps them; nothing reads them in code.
class MapManager : public engine::Component {
public:
    int map_Max = 10;
    int group_Max = 25;
    int curLevel = 30;
    float map_Size = 1700.f;
};

}  // namespace game
