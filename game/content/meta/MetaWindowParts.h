#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "game/services/data/InventoryItemType.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

// The pieces the wheel, the win-streak ladder and the tasks window add to the shared window look (the
// dialog component and bound buttons come from DailyParts): plain holders, an icon with an amount, the
// shade over a button that cannot be pressed now, the video mark and the reward pictures.
class MetaWindowParts {
public:
    MetaWindowParts() = delete;

    static engine::Transform* Holder(engine::GameObject* root);
    static engine::GameObject* Empty(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                     engine::Vector2 size);
    // An icon and a number beside it; returns the number.
    static engine::Text* Amount(engine::Transform* parent, engine::Vector2 pos, engine::SpritePtr icon,
                                const std::string& text);
    static engine::GameObject* Shade(engine::Transform* parent, engine::Vector2 size);
    static engine::SpritePtr VideoSprite();
    // The drawn picture of a reward: the coin for coins, else the item's icon.
    static engine::SpritePtr RewardPicture(InventoryItemType type);
};

}  // namespace game
