#pragma once

#include <string>

namespace game {

// A store price as the plug-in reports it. Its members are properties in the save file.
struct PriceData {
    float RealPrice = 0.f;
    std::string PriceString;
    std::string ProductId;
    std::string CurrencyCode;

    PriceData() = default;
    // `realPrice` is read with the invariant culture; text that is no number gives 0.
    PriceData(const std::string& realPrice, std::string localiedPriceString, std::string productId,
              std::string currencyCode);

    bool IsReliable() const { return !ProductId.empty() && !PriceString.empty(); }
    std::string ToString() const;

    static constexpr const char* kTypeName = "VellGames.Korvane.DataHelpers.Data.PriceData";
    static constexpr bool kValueType = false;

    template <class V>
    static void Fields(V&& v) {
        v("<RealPrice>k__BackingField", &PriceData::RealPrice);
        v("<PriceString>k__BackingField", &PriceData::PriceString);
        v("<ProductId>k__BackingField", &PriceData::ProductId);
        v("<CurrencyCode>k__BackingField", &PriceData::CurrencyCode);
    }

    bool operator==(const PriceData&) const = default;
};

}  // namespace game
