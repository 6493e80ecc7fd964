#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The Java callback interface "com.vell.library.VellPluginCallback", one method for each of its
// methods. The plug-in calls it on a thread of its own; an implementation only stores what it is
// given and leaves the rest to the main thread.
class VellPluginCallback {
public:
    virtual ~VellPluginCallback() = default;

    virtual void onInitOver() = 0;
    virtual void onInterstitialAdClosed(const std::string& mediationAdapter) = 0;
    virtual void onRewardedAdClosed(bool result, const std::string& mediationAdapter) = 0;
    virtual void onBuyItemResponse(bool result, const std::string& sku) = 0;
    // The arrays of the Java call; a null element of either is an absent entry.
    virtual void onSkuDetailsResponse(const std::vector<std::optional<std::string>>& productIds,
                                      const std::vector<std::optional<std::string>>& hardCurrencies) = 0;
    virtual void onSubsItemStateUpdate(const std::string& sku, bool isAutoRenewing, int64_t purchaseTime) = 0;
    virtual void OnExitAdClosed() = 0;
};

}  // namespace engine
