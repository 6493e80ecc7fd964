#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// A coin offer with its price; nothing opens it yet.
class GiftAds : public engine::Component {
public:
    engine::Ref<engine::Text> Diamond;
    engine::Ref<engine::Text> Money;

    void Init(int diamondCount, double moneyCount);
};

}  // namespace game
