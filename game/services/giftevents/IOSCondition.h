#pragma once

#include <string>

#include "game/services/giftevents/ICondition.h"

namespace game {

// Never holds: the game runs on no iOS device.
class IOSCondition final : public ICondition {
public:
    explicit IOSCondition(bool setting) : _setting(setting) {}
    std::string ToString() const override {
        return std::string("[IOSCondition: _setting=") + Text(_setting) + "]";
    }
    bool IsConditionMet() override { return false; }

private:
    bool _setting;
};

}  // namespace game
