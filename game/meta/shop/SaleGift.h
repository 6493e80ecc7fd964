#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The texts and pictures of a two- or three-gift sale; it has no behaviour of its own.
class SaleGift : public engine::Component {
public:
    bool ThreeGifts = false;
    std::vector<engine::Ref<engine::Text>> Texts;
    std::vector<engine::Ref<engine::Image>> Pictures;
};

}  // namespace game
