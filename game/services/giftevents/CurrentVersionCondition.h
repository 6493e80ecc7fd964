#pragma once

#include "game/services/giftevents/SimpleIntegerCondition.h"

namespace game {

// The client version number (the app version without its dots) compared with the value.
class CurrentVersionCondition final : public SimpleIntegerCondition {
public:
    using SimpleIntegerCondition::SimpleIntegerCondition;
    bool IsConditionMet() override;
};

}  // namespace game
