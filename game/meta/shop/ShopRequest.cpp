/*
 * Holds one flag that gates a view's purchases and rewarded videos. Both requests raise it through
 * Finish just before asking, and it drops again when the answer arrives or the asking is refused.
 */
#include "game/meta/shop/ShopRequest.h"

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/level/ui/RewardedVideo.h"
#include "game/meta/common/StorePurchase.h"

namespace game {

std::function<void(bool)> ShopRequest::Finish(std::function<void(bool)> onDone) {
    *pending_ = true;
    // The lambda shares ownership of the flag, so a late answer can still clear it after this
    // object is destroyed.
    return [pending = pending_, onDone = std::move(onDone)](bool result) {
        *pending = false;
        // The flag is already down here, so onDone may start the next request at once.
        if (onDone) {
            onDone(result);
        }
    };
}

bool ShopRequest::Buy(const std::string& sku, std::function<void(bool)> onDone) {
    if (Pending()) {
        LogManager::Debug(LogTags::PURCHASE, "Shop > {0} ignored: a request is pending", sku);
        return false;
    }
    auto done = Finish(std::move(onDone));
    if (!StorePurchase::Ask(sku, [done](bool success, const std::string&) { done(success); })) {
        *pending_ = false;  // bought from another view and still pending there
        return false;
    }
    return true;
}

bool ShopRequest::ShowVideo(std::string_view placement, std::function<void(bool)> onDone) {
    if (Pending() || !RewardedVideo::IsReady()) {
        return false;
    }
    if (!RewardedVideo::Show(placement, Finish(std::move(onDone)))) {
        *pending_ = false;
        return false;
    }
    return true;
}

}  // namespace game
