#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The warning line shown when a brick reaches the warning row, one per board size.
class GameWarningHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> NormalLine;
    engine::Ref<engine::GameObject> SmallLine;

    void UpdateShowLine(bool isSmallBlock);
};

}  // namespace game
