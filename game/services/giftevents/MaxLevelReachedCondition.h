#pragma once

#include "game/services/giftevents/SimpleIntegerCondition.h"

namespace game {

// The highest reached level compared with the value.
class MaxLevelReachedCondition final : public SimpleIntegerCondition {
public:
    using SimpleIntegerCondition::SimpleIntegerCondition;
    bool IsConditionMet() override;
};

}  // namespace game
