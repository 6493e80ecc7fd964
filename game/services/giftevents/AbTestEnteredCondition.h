#pragma once

#include <string>
#include <utility>

#include "game/services/giftevents/ICondition.h"

namespace game {

// Holds as decided when it was made: whether the player entered the named test.
class AbTestEnteredCondition final : public ICondition {
public:
    AbTestEnteredCondition(std::string name, bool result) : _name(std::move(name)), _result(result) {}
    std::string ToString() const override {
        return "[AbTestEnteredCondition: " + _name + " result=" + Text(_result) + "]";
    }
    bool IsConditionMet() override { return _result; }

private:
    std::string _name;
    bool _result;
};

}  // namespace game
