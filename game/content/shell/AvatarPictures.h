#pragma once

#include "engine/render/Sprite.h"

namespace game {

// The one set of avatar pictures: the profile dialog's grid, the home page and the map show the same
// faces. Each is drawn once and kept in the engine's sprite registry as "avatar_1" ... "avatar_12".
class AvatarPictures {
public:
    static constexpr int kCount = 12;
    static constexpr const char* kPrefix = "avatar_";

    // Index 0 to kCount - 1; null for any other.
    static engine::SpritePtr Get(int index);
};

}  // namespace game
