#include "game/services/inventory/BalanceController.h"

#include <cstdint>
#include <limits>

namespace game {

bool BalanceController::EditBalance(int delta) {
    if (delta > 0) {
        _coinService.AddBalance(delta);
        return true;
    }
    // -INT_MIN does not fit: no balance covers it.
    if (delta == std::numeric_limits<std::int32_t>::min()) {
        return false;
    }
    return _coinService.RemoveBalance(-delta);
}

}  // namespace game
