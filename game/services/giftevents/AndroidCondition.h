#pragma once

#include <string>

#include "game/services/giftevents/ICondition.h"

namespace game {

// Holds when the setting is on: the game runs on Android.
class AndroidCondition final : public ICondition {
public:
    explicit AndroidCondition(bool setting) : _setting(setting) {}
    std::string ToString() const override {
        return std::string("[AndroidCondition: _setting=") + Text(_setting) + "]";
    }
    bool IsConditionMet() override { return _setting; }

private:
    bool _setting;
};

}  // namespace game
