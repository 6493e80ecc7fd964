/*
 * Holds one integer of coin-store progress, 0 by default, and names it through Fields so a binder
 * can turn the record into a stored value and back.
 */
#pragma once

namespace game {

// The coin store's largest bought bundle step.
struct CoinStorePersistData {
    int LargestPurchasedBundleStepId = 0;

    static constexpr const char* kTypeName = "VellGames.Korvane.DataHelpers.Data.CoinStorePersistData";
    static constexpr bool kValueType = false;

    template <class V>
    static void Fields(V&& v) {
        v("LargestPurchasedBundleStepId", &CoinStorePersistData::LargestPurchasedBundleStepId);
    }

    bool operator==(const CoinStorePersistData&) const = default;
};

}  // namespace game
