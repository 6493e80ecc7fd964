/*
 * Keeps one coin balance in the data store and holds no copy of it, so each change reads the
 * stored value, computes the new one and writes it back. Adding and removing share a sum clamped
 * to 0 and the 32-bit maximum, while forcing a balance bypasses it.
 */
#include "game/services/inventory/CoinService.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/serial/Value.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/datastore/IDataService.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {
namespace {

// Sums in 64 bits so a huge delta saturates instead of wrapping.
int ClampedSum(int balance, std::int64_t delta) {
    return static_cast<int>(
        std::clamp<std::int64_t>(balance + delta, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

int CoinService::GetCurrencyBalance() const {
    const engine::nrbf::Value value = _store.GetValue(DataStoreKey::NewBalance);
    const std::int32_t* stored = value.AsInt32();
    // The first change starts from the default: adding 10 to an empty store writes 60.
    return stored ? *stored : kDefaultBalance;
}

void CoinService::AddBalance(int delta) {
    LogManager::Debug(LogTags::COINS, "CoinService > Add Balance Delta:{0}", delta);
    _store.SetValue(DataStoreKey::NewBalance, engine::nrbf::Value(ClampedSum(GetCurrencyBalance(), delta)));
}

bool CoinService::RemoveBalance(int amount) {
    LogManager::Debug(LogTags::COINS, "CoinService > Remove Balance Delta:{0}", amount);
    const int balance = GetCurrencyBalance();
    // With 50 stored, 60 is refused before any write and 30 leaves 20.
    if (balance < amount) {
        return false;
    }
    _store.SetValue(DataStoreKey::NewBalance,
                    engine::nrbf::Value(ClampedSum(balance, -std::int64_t{amount})));
    return true;
}

void CoinService::ForceBalance(int value, bool save) {
    LogManager::Debug(LogTags::COINS, "CoinService > Force Balance:{0} Should Save:{1} ", value, save);
    // Written unclamped, so a negative value is stored as it is.
    _store.SetValue(DataStoreKey::NewBalance, engine::nrbf::Value(value));
    if (save) {
        _store.Save();
    }
}

}  // namespace game
