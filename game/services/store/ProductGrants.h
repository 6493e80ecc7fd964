#pragma once

#include <string>

namespace game {

class IDataPersister;

// What the store's products outside the coin catalogue give once paid for: the weekly VIP (604,799 s
// from now on the server-corrected clock, refused while VIP time remains) and the gold pass of the
// season (with full lives; refused while it is held). Both are written to the main save file at once.
// The coin store credits them from every purchase answer, the views' own and the late ones alike.
class ProductGrants {
public:
    ProductGrants() = delete;

    // True when the product is one of these (whatever the grant gave).
    static bool Grant(const std::string& sku, IDataPersister& persister);
    static bool ActivateWeeklyVip(IDataPersister& persister);
    static bool GrantGoldPass(IDataPersister& persister);
};

}  // namespace game
