/*
 * Offers a revive for a video or for coins and reports the player's choice through events. Init
 * reads the save to set the price and to drop the video offer once it has been used. Both choices
 * go through the base dialog's close-and-execute, so the event is raised by the close action and
 * not directly by the press. The video path also writes its use to the save.
 */
#include "game/level/windows/WindowContinue.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/prefs/PlayerInfoManager.h"
#include "game/framework/sdk/VellAdPosition.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/level/ui/RewardedVideo.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/shell/alerts/AlertViewManager.h"

namespace game {

void WindowContinue::ArrangePopup(engine::Camera* uiCamera) {
    Init();
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
}

void WindowContinue::Init() {
    sd = HelperLocator::GetIDataPersister().GetSaveData();
    if (auto* text = DiamondText.get()) {
        // The price depends on the saved count of coin revives; this window reads that count and
        // leaves it unchanged.
        text->setText(std::to_string(GameConstants::RevivalPrice(sd->ResDiamondCount)));
    }
    if (sd->ResAdsCount >= 1) {
        if (auto* ads = AdsBtn.get()) {
            ads->SetActive(false);
        }
        if (auto* coin = DiamondBtn.get()) {
            // With the video button gone, the coin button moves to x 0 in world coordinates and
            // keeps its height.
            const engine::Vector3 at = coin->position();
            coin->setPosition({0.f, at.y, 0.f});
        }
    }
}

void WindowContinue::OnWatchAdClicked() {
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    // The video's result can arrive after the window has gone, so the callback looks the window up
    // again instead of using this.
    engine::Ref<WindowContinue> self = this;
    const bool shown = RewardedVideo::Show(VellAdPosition::POSITION_LEVEL_REVIVE, [self](bool watched) {
        if (auto* window = self.get()) {
            window->OnWatchAdResult(watched);
        }
    });
    if (!shown) {
        // No video was available: loading is requested so that a later press may find one, and the
        // window stays open.
        if (VellGameSDK* sdk = VellGameSDK::Instance()) {
            sdk->LoadAllAds();
        }
        AlertViewManager::ShowUIAlert(ParentPanel.get(), RewardedVideo::Text(RewardedVideo::kNoAds));
    }
}

void WindowContinue::OnWatchAdResult(bool result) {
    if (!result) {
        AlertViewManager::ShowUIAlert(ParentPanel.get(), RewardedVideo::Text(RewardedVideo::kNotWatched));
        return;
    }
    // Read before CloseAndExecute starts the close, so that a repeated result is not counted in
    // the save a second time.
    const bool first = !AlreadyCloseAndExecute();
    engine::Ref<WindowContinue> self = this;
    CloseAndExecute([self] {
        if (auto* window = self.get()) {
            window->OnRevivalBuyButtonClickedEvents.Invoke(kVideoRevive);
        }
    });
    if (!first) {
        return;
    }
    // Counted at once: the revive is owed even if the scene ends during the close.
    ++sd->ResAdsCount;
    HelperLocator::GetIDataPersister().SetSaveData(sd, true);
    PlayerInfoManager::UpdateWatchReviveVideoTime();
}

void WindowContinue::Buy() {
    if (AlreadyCloseAndExecute()) {
        return;
    }
    engine::Ref<WindowContinue> self = this;
    CloseAndExecute([self] {
        if (auto* window = self.get()) {
            window->OnOKButton.Invoke();
        }
    });
}

}  // namespace game
