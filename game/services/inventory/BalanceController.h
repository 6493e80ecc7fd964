#pragma once

#include "game/services/inventory/CoinService.h"

namespace game {

class IDataService;

// The inventory's front to the legacy coin balance (CoinService). Main thread only.
class BalanceController {
public:
    explicit BalanceController(IDataService& store) : _coinService(store) {}

    int GetBalance() const { return _coinService.GetCurrencyBalance(); }
    void SetBalance(int balance, bool save) { _coinService.ForceBalance(balance, save); }
    // A positive delta is added (true); otherwise -delta is removed, true when the balance covered it.
    bool EditBalance(int delta);

private:
    CoinService _coinService;
};

}  // namespace game
