/*
 * Shows the price of a first revive and turns a fully watched rewarded video into a revival event.
 * A missing or unfinished video ends in a toast and leaves the dialog open; a completed one is
 * recorded, then the dialog closes, then the event is raised.
 */
#include "game/shell/leveldialogs/RevivalDialogScript.h"

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/framework/prefs/PlayerInfoManager.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/alerts/AlertViewManager.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

// Without a dialog manager or its full-screen layer the alert is requested with a null layer.
void Toast(const char* key) {
    DialogManager* manager = DialogManager::Instance.get();
    auto* layer = manager && manager->FullScreen
                      ? static_cast<engine::RectTransform*>(manager->FullScreen.get())
                      : nullptr;
    AlertViewManager::ShowUIAlert(layer, TranslationHelper::Instance().GetTextValue(key));
}

}  // namespace

void RevivalDialogScript::ArrangePopup(engine::Camera* uiCamera) {
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
    if (auto* t = PriceText.get()) {
        t->setText(std::to_string(kFirstRevivePrice));
    }
}

void RevivalDialogScript::OnWatchVideoClicked() {
    VellGameSDK* sdk = VellGameSDK::Instance();
    if (!sdk || !sdk->IsRewardedVideoLoaded()) {
        Toast("NoAds");
        return;
    }
    // The video outlasts this call, so the callback holds a Ref and looks the dialog up again
    // instead of using `this`.
    engine::Ref<RevivalDialogScript> self(this);
    sdk->ShowRewardedVideo("LevelRevive", [self](bool watched) {
        if (!watched) {
            Toast("NoCompleteViewAds");
            return;
        }
        // Recorded before the dialog is looked up, so a watched video counts even if the dialog
        // has gone.
        PlayerInfoManager::UpdateWatchReviveVideoTime();
        if (RevivalDialogScript* dialog = self.get()) {
            dialog->CloseAndExecute([self] {
                if (RevivalDialogScript* d = self.get()) {
                    d->OnRevivalBuyButtonClickedEvents.Invoke(kVideoRevive);
                }
            });
        }
    });
}

}  // namespace game
