#pragma once

#include <string>

#include "game/services/giftevents/ICondition.h"

namespace game {

// What a name nobody knows makes: never holds.
class BreakCondition final : public ICondition {
public:
    std::string ToString() const override { return "[BreakCondition]"; }
    bool IsConditionMet() override { return false; }
};

}  // namespace game
