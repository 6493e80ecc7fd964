#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace game {

// Sprites by name: the bricks' bodies and items, or the ball skins. A missing name gives no sprite,
// which draws nothing; it is not an error.
class SpriteResourceManager : public engine::Component {
public:
    // Registered in order when the component wakes; a later sprite of the same name wins.
    std::vector<engine::SpritePtr> sprites;

    void Awake() override;
    engine::SpritePtr GetSprite(const std::string& name) const;
    // Registers at once (content built after the component woke).
    void Add(const engine::SpritePtr& sprite);

private:
    std::map<std::string, engine::SpritePtr> dicSprites;
};

}  // namespace game
