#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/services/data/InventoryItemType.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// One slot of the prize wheel: its prize's picture and amount, the mask of a slot won today and the
// highlight of the slot just won.
class TurnGroup : public engine::Component {
public:
    static constexpr float PropSize = 100.f;

    int id = 0;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    int Count = 0;
    engine::Ref<engine::GameObject> Mask;
    engine::Ref<engine::GameObject> Select;

    // sprite is the prize's picture (the coin pile for coins); null leaves the picture as it is.
    void Init(InventoryItemType type, int count, engine::SpritePtr sprite);
};

}  // namespace game
