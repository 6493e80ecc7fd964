#pragma once

#include <string>

#include "game/services/giftevents/ICondition.h"

namespace game {

// Never holds: the game is not sold on that store.
class AmazonCondition final : public ICondition {
public:
    explicit AmazonCondition(bool setting) : _setting(setting) {}
    std::string ToString() const override {
        return std::string("[AmazonCondition: _setting=") + Text(_setting) + "]";
    }
    bool IsConditionMet() override { return false; }

private:
    bool _setting;
};

}  // namespace game
