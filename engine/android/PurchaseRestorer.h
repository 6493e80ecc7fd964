#pragma once

#include <string>

namespace engine {

// A store that answers again, through onBuyItemResponse, a non-consumable product it sold: the desktop
// stand-in of the plug-in, which keeps its own books (the native store restores by itself).
class PurchaseRestorer {
public:
    virtual ~PurchaseRestorer() = default;

    // True when the product is a non-consumable it sold: the answer follows on the plug-in's thread.
    virtual bool RestorePurchase(const std::string& sku) = 0;
};

}  // namespace engine
