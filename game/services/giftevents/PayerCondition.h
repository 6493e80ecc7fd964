#pragma once

#include <string>

#include "game/services/giftevents/ICondition.h"

namespace game {

// Holds when the stored payer flag equals the setting; no stored flag counts as a non-payer.
class PayerCondition final : public ICondition {
public:
    explicit PayerCondition(bool setting) : _setting(setting) {}
    std::string ToString() const override {
        return std::string("[PayerCondition: _setting=") + Text(_setting) + "]";
    }
    bool IsConditionMet() override;

    // The stored payer flag, false when none is stored.
    static bool IsPayer();

private:
    bool _setting;
};

}  // namespace game
