/*
 * Thin access to the SDK's rewarded videos and to the translated texts, which treats a missing SDK
 * as no video loaded.
 */
#include "game/level/windows/RewardedVideo.h"

#include "game/framework/sdk/VellGameSDK.h"
#include "game/services/translation/TranslationHelper.h"

namespace game {

bool RewardedVideo::IsReady() {
    VellGameSDK* sdk = VellGameSDK::Instance();
    return sdk && sdk->IsRewardedVideoLoaded();
}

bool RewardedVideo::Show(std::string_view placement, std::function<void(bool)> onResult) {
    VellGameSDK* sdk = VellGameSDK::Instance();
    if (!sdk || !sdk->IsRewardedVideoLoaded()) {
        // On false onResult is dropped uncalled, so the caller must handle that case itself.
        return false;
    }
    sdk->ShowRewardedVideo(placement, std::move(onResult));
    return true;
}

std::string RewardedVideo::Text(std::string_view key) {
    return TranslationHelper::Instance().GetTextValue(key);
}

}  // namespace game
