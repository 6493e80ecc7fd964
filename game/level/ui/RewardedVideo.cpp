/*
 * Passes video requests on to the game SDK, and refusal texts to the translation and alert
 * helpers, keeping no state of its own.
 */
#include "game/level/ui/RewardedVideo.h"

#include "engine/core/RectTransform.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/alerts/AlertViewManager.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

bool RewardedVideo::IsReady() {
    VellGameSDK* sdk = VellGameSDK::Instance();
    return sdk && sdk->IsRewardedVideoLoaded();
}

bool RewardedVideo::Show(std::string_view placement, std::function<void(bool)> onResult) {
    VellGameSDK* sdk = VellGameSDK::Instance();
    // Readiness is checked again here, so a caller need not ask IsReady first. On false, onResult
    // is dropped without being called, and the caller has to answer the refusal itself.
    if (!sdk || !sdk->IsRewardedVideoLoaded()) {
        return false;
    }
    sdk->ShowRewardedVideo(placement, std::move(onResult));
    return true;
}

std::string RewardedVideo::Text(std::string_view key) {
    return TranslationHelper::Instance().GetTextValue(key);
}

void RewardedVideo::ToastInFullScreen(std::string_view key) {
    DialogManager* manager = DialogManager::Instance.get();
    auto* layer = manager && manager->FullScreen
                      ? static_cast<engine::RectTransform*>(manager->FullScreen.get())
                      : nullptr;
    AlertViewManager::ShowUIAlert(layer, Text(key));
}

}  // namespace game
