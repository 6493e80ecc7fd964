#pragma once

namespace game {

class IDataService;

// The legacy coin balance kept in the framework store under NewBalance (34); 50 when nothing is stored.
// The game's real balance is the inventory's Coin count: nothing reads this one but the balance
// controller. Main thread only.
class CoinService {
public:
    static constexpr int kDefaultBalance = 50;

    explicit CoinService(IDataService& store) : _store(store) {}

    int GetCurrencyBalance() const;
    // max(balance + delta, 0), stored without asking for a save.
    void AddBalance(int delta);
    // Takes the amount when the balance covers it (never below 0); false, with nothing changed, when
    // it does not.
    bool RemoveBalance(int amount);
    // Stores the value; asks the store to save when save is set.
    void ForceBalance(int value, bool save);

private:
    IDataService& _store;
};

}  // namespace game
