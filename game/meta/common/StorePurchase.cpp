/*
 * Sends purchases to the store bridge and reports the outcome. Buy wraps Ask: it checks the
 * answer, announces a completed purchase and then calls the caller back. A false return means the
 * purchase was refused as pending, not that it failed; failure arrives through the callback.
 */
#include "game/meta/common/StorePurchase.h"

#include <memory>
#include <utility>

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/level/ui/RewardedVideo.h"
#include "game/services/HelperLocator.h"
#include "game/services/events/NotificationCenter.h"

namespace game {

bool StorePurchase::Ask(const std::string& sku, std::function<void(bool, const std::string&)> onAnswer) {
    VellGameSDK* sdk = VellGameSDK::Instance();
    if (!sdk) {
        LogManager::Error(LogTags::PURCHASE, "StorePurchase > No store bridge; {0} not bought", sku);
        if (onAnswer) {
            onAnswer(false, sku);
        }
        // True although nothing was bought: the failure has already been delivered through
        // onAnswer, and false is kept for the pending case.
        return true;
    }
    if (!sdk->BuyItem(sku, std::move(onAnswer))) {
        RewardedVideo::ToastInFullScreen(kPendingKey);
        return false;
    }
    return true;
}

bool StorePurchase::Buy(const std::string& sku, const std::string& source,
                        std::function<void(bool)> onResult) {
    // Shared, because copies of the lambda must all see that the callback has been used.
    auto done = std::make_shared<std::function<void(bool)>>(std::move(onResult));
    auto finish = [done](bool ok) {
        if (*done) {
            // Emptied before the call, so a repeated answer, even one arriving from inside the
            // callback, finds nothing to run.
            auto call = std::move(*done);
            *done = nullptr;
            call(ok);
        }
    };
    return Ask(sku, [sku, source, finish](bool success, const std::string& answered) {
        // A success that names another product counts as a failure for this one.
        const bool ok = success && answered == sku;
        LogManager::Debug(LogTags::PURCHASE, "StorePurchase > {0} from {1}: {2}", sku, source,
                          ok ? "bought" : "failed");
        if (ok) {
            // Announced before finish, so listeners are told before the caller's onResult runs.
            HelperLocator::GetNotificationCenter().TriggerPurchaseCompleted(sku, source);
        }
        finish(ok);
    });
}

std::string StorePurchase::PriceText(const std::string& sku, const std::string& fallback) {
    if (VellGameSDK* sdk = VellGameSDK::Instance()) {
        if (auto price = sdk->GetOnlinePrice(sku)) {
            return *price;
        }
    }
    return fallback;
}

}  // namespace game
