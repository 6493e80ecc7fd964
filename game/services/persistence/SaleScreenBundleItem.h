#pragma once

#include <string>

namespace game {

// One purchasable package of a store screen, as the backend sends it.
struct SaleScreenBundleItem {
    std::string Id;    // the store product id
    std::string Hash;  // the product id as well
    int Value = 0;     // coins the package gives
    int Discount = 0;
    int OrderNo = 0;
    int OldValue = 0;
    bool BestDeal = false;
    bool MostPopular = false;
    int RealId = 0;
    std::string DefaultPrice;  // shown while the store has no localised price

    SaleScreenBundleItem() = default;
    SaleScreenBundleItem(int orderNo, std::string id, int value, bool bestDeal, bool mostPopular,
                         int oldValue, int discount, int realId, std::string defaultPrice)
        : Id(id),
          Hash(std::move(id)),
          Value(value),
          Discount(discount),
          OrderNo(orderNo),
          OldValue(oldValue),
          BestDeal(bestDeal),
          MostPopular(mostPopular),
          RealId(realId),
          DefaultPrice(std::move(defaultPrice)) {}

    static constexpr const char* kTypeName = "VellGames.Korvane.Models.SaleScreenBundleItem";
    static constexpr bool kValueType = false;

    template <class V>
    static void Fields(V&& v) {
        v("Id", &SaleScreenBundleItem::Id);
        v("Hash", &SaleScreenBundleItem::Hash);
        v("Value", &SaleScreenBundleItem::Value);
        v("Discount", &SaleScreenBundleItem::Discount);
        v("OrderNo", &SaleScreenBundleItem::OrderNo);
        v("OldValue", &SaleScreenBundleItem::OldValue);
        v("BestDeal", &SaleScreenBundleItem::BestDeal);
        v("MostPopular", &SaleScreenBundleItem::MostPopular);
        v("RealId", &SaleScreenBundleItem::RealId);
        v("DefaultPrice", &SaleScreenBundleItem::DefaultPrice);
    }

    bool operator==(const SaleScreenBundleItem&) const = default;
};

}  // namespace game
