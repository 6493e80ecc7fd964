/*
 * Shows the lives and a countdown and hands out more lives for a video or for coins. ArrangePopup
 * starts a loop that refreshes the countdown every second, while the heart display follows the
 * LifeUpdate event through Init. Both coin offers share one purchase routine that checks the
 * balance, grants, charges, announces and closes, in that order. The video offer grants its life
 * only from the callback that reports a watched video.
 */
#include "game/level/windows/WindowMoreLife.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/framework/Constants.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/sdk/VellAdPosition.h"
#include "game/level/ui/ILevelMetaDialogs.h"
#include "game/level/ui/RewardedVideo.h"
#include "game/services/HelperLocator.h"
#include "game/services/events/EventCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/lives/LivesHelper.h"
#include "game/shell/alerts/AlertViewManager.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

void WindowMoreLife::ArrangePopup(engine::Camera* uiCamera) {
    // Each call starts a repeating chain of its own, so arranging the window once keeps it to one
    // refresh per second.
    UpdateLivesLoop();
    if (auto* text = MyHeartText.get()) {
        text->setText(std::to_string(LivesHelper::GetLifeCount()));
    }
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
}

void WindowMoreLife::Start() {
    DialogScript::Start();
    Init();
}

void WindowMoreLife::OnEnable() {
    // LifeUpdate runs Init again, which keeps the heart display current after a grant made here or
    // elsewhere. OnDisable has to name the same object and method for the listener to be found and
    // removed.
    EventCenter::AddListener(this, EventType::LifeUpdate, CallBack::Of(this, &WindowMoreLife::Init));
}

void WindowMoreLife::OnDisable() {
    EventCenter::RemoveListener(EventType::LifeUpdate, CallBack::Of(this, &WindowMoreLife::Init));
}

void WindowMoreLife::Init() {
    const bool unlimited = LivesHelper::HasUnlimitedLives();
    if (auto* heart = InfiniteHeart.get()) {
        heart->SetActive(unlimited);
    }
    if (auto* text = MyHeartText.get()) {
        // The text's parent is switched off, not just the text, so everything grouped with the
        // number disappears while unlimited lives run.
        if (engine::Transform* parent = text->transform()->parent()) {
            parent->gameObject()->SetActive(!unlimited);
        }
        if (!unlimited) {
            text->setText(std::to_string(LivesHelper::GetLifeCount()));
        }
    }
}

void WindowMoreLife::UpdateLivesLoop() {
    UpdateLivesData();
    ++_liveCheckCount;
    engine::Ref<WindowMoreLife> self = this;
    // The call schedules its own successor. The reference check ends the chain once the window is
    // gone.
    engine::Tweens::DelayedCall(this, 1.f, [self] {
        if (self) {
            self->UpdateLivesLoop();
        }
    });
}

void WindowMoreLife::UpdateLivesData() {
    // One pass in ten is logged: counts 0, 10, 20 and so on, about every ten seconds.
    const bool log = _liveCheckCount % 10 == 0;
    engine::Text* text = CountDownText.get();
    if (LivesHelper::HasUnlimitedLives()) {
        const std::string left = LivesHelper::TimeLeftForUnlimitedLives();
        if (text) {
            text->setText(left);
        }
        if (log) {
            LogManager::Debug(LogTags::LIFE, "MapCanvasManager > Has Unlimited Lives for: {0}", left);
        }
        return;
    }
    // Has to come before the count is read, so that the choice between countdown and "full" rests
    // on the updated lives. Only the countdown text is written here; the number of lives changes
    // through Init.
    LivesHelper::UpdateLivesDueToTime();
    const int n = LivesHelper::GetLifeCount();
    if (n < Constants::GetMaxmumLives()) {
        const std::string left = LivesHelper::TimeLeft();
        if (text) {
            text->setText(left);
        }
        if (log) {
            LogManager::Debug(LogTags::LIFE, "MapCanvasManager > Time Left: {0} Current Lives {1}", left, n);
        }
        return;
    }
    if (text) {
        text->setText(RewardedVideo::Text("strFull"));
    }
    if (log) {
        LogManager::Debug(LogTags::LIFE, "MapCanvasManager > Current Lives: {0}", n);
    }
}

void WindowMoreLife::AdsBtn() {
    engine::Ref<WindowMoreLife> self = this;
    const bool shown = RewardedVideo::Show(VellAdPosition::POSITION_FREE_LIFE, [self](bool watched) {
        WindowMoreLife* window = self.get();
        if (!window) {
            return;
        }
        if (!watched) {
            RewardedVideo::ToastInFullScreen(RewardedVideo::kNotWatched);
            return;
        }
        // Read before CancelClicked begins the close. A window that was already closing therefore
        // gives no second life.
        const bool first = !window->AlreadyCloseAndExecute();
        window->CancelClicked();
        if (first) {
            LivesHelper::IncreaseOne(true);
            AudioManager::Play(AudioTag::UiLifeFill, PlayMode::Frame);
        }
    });
    if (!shown) {
        RewardedVideo::ToastInFullScreen(RewardedVideo::kNoAds);
    }
    EventCenter::BroadCast(EventType::LifeUpdate);
}

// The grant is a plain function pointer, so the lambdas passed in cannot capture anything.
void WindowMoreLife::BuyWithCoins(int price, void (*grant)()) {
    auto& inventory = HelperLocator::InventoryHelper();
    // A balance equal to the price is enough: 200 coins buy full lives, 199 open the shop. In that
    // case nothing is sold and this window stays open.
    if (inventory.GetInventoryItemCount(InventoryItemType::Coin) < price) {
        ILevelMetaDialogs::Get().ShowShopDialog(nullptr);
        return;
    }
    // A window already closing has sold what it sells.
    if (AlreadyCloseAndExecute()) {
        return;
    }
    grant();
    AudioManager::Play(AudioTag::UiLifeFill, PlayMode::Frame);
    inventory.RemoveInventoryItem(InventoryItemType::Coin, price, "");
    // Both events follow the grant and the charge, so listeners read the final coins and lives.
    EventCenter::BroadCast(EventType::UpdateCoin);
    EventCenter::BroadCast(EventType::LifeUpdate);
    // Closing comes last, so the caller's action already finds the new lives in place.
    CancelClicked();
}

void WindowMoreLife::Diamond1Btn() {
    // Full lives bought at full lives (or while unlimited lives run) would take the coins for nothing.
    if (LivesHelper::HasUnlimitedLives() || LivesHelper::IsFull()) {
        RewardedVideo::ToastInFullScreen(RewardedVideo::kLivesFull);
        return;
    }
    BuyWithCoins(kFullLivesPrice, [] { LivesHelper::Full(); });
}

void WindowMoreLife::Diamond2Btn() {
    // Full lives are no obstacle here, unlike for the other offer, because unlimited time is worth
    // having at any count.
    BuyWithCoins(kUnlimitedPrice, [] { LivesHelper::ActivateUnlimitedLives(kUnlimitedHours); });
}

}  // namespace game
