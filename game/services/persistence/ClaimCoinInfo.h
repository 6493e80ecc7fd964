#pragma once

#include <string>

namespace game {

// An entry of the inventory's coin-claim queue. Its members are properties in the save file.
struct ClaimCoinInfo {
    int Id = 0;
    int Amount = 0;
    std::string Time;  // whole milliseconds since 1970-01-01 UTC when made, in decimal

    ClaimCoinInfo() = default;
    ClaimCoinInfo(int id, int amount);

    std::string ToString() const;

    static constexpr const char* kTypeName = "VellGames.Korvane.DataHelpers.Data.ClaimCoinInfo";
    static constexpr bool kValueType = false;

    template <class V>
    static void Fields(V&& v) {
        v("<Id>k__BackingField", &ClaimCoinInfo::Id);
        v("<Amount>k__BackingField", &ClaimCoinInfo::Amount);
        v("<Time>k__BackingField", &ClaimCoinInfo::Time);
    }

    bool operator==(const ClaimCoinInfo&) const = default;
};

}  // namespace game
