#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "game/services/data/InventoryItemType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// How the daily features show one reward: its picture (coins as the diamond) fitted into a square,
// and its amount ("+2" lives, "150" coins, "1.5h" or "30m" of unlimited lives, "x1" of an item).
class RewardPicture {
public:
    RewardPicture() = delete;

    static engine::SpritePtr Sprite(InventoryItemType type);
    static std::string AmountText(InventoryItemType type, int amount);
    // The picture, its longer side `size` units, and the amount; either target may be null.
    static void Show(engine::Image* icon, engine::Text* label, InventoryItemType type, int amount,
                     float size);
};

}  // namespace game
