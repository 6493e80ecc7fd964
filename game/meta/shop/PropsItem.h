#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/services/data/InventoryItemType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// One offer of the booster bag: five of a booster for coins; short of coins, the shop opens.
class PropsItem : public engine::Component {
public:
    static constexpr float kPropSize = 140.f;

    engine::Ref<engine::Image> PropSP;
    engine::Ref<engine::Text> PropText;
    engine::Ref<engine::Text> DiamondText;
    int PropCount = 0;
    int DiamondCount = 0;
    InventoryItemType type = InventoryItemType::None;
    float PropSize = kPropSize;
    int index = 0;

    void Init(InventoryItemType type, engine::SpritePtr sp, int PropCount, int DiamondCount);
    void OnClick();
};

}  // namespace game
