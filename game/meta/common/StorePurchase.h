#pragma once

#include <functional>
#include <string>

namespace game {

// The meta game's road to the device's store for a product the coin store does not sell by itself
// (the weekly VIP, the gold pass): the plug-in bridge buys it, and on success the coin store hears of
// it like of every purchase. onResult runs once, on the main thread, whether or not the view that asked
// is still open: the caller grants in it and touches its view only through a Ref.
class StorePurchase {
public:
    StorePurchase() = delete;

    static constexpr const char* kFailedKey = "Purchase Failed";
    // The toast of a tap on a product whose purchase is still pending, anywhere in the game.
    static constexpr const char* kPendingKey = "PurchasePending";

    // Without a bridge the purchase fails at once. False, with the pending toast and without onResult,
    // while a purchase of the product is pending already (from this view or any other).
    static bool Buy(const std::string& sku, const std::string& source, std::function<void(bool)> onResult);
    // The bridge's purchase, refused with the pending toast while one of the product is pending.
    static bool Ask(const std::string& sku, std::function<void(bool, const std::string&)> onAnswer);
    // The plug-in's local price of the product, else the given text.
    static std::string PriceText(const std::string& sku, const std::string& fallback);
};

}  // namespace game
