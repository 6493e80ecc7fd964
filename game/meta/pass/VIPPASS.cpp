/*
 * Runs the purchase dialog of the gold pass. Start fills the price and the reward slots once and
 * launches a routine that rewrites the time left every second. A tap on buy goes through three
 * gates in order: a purchase pending or the dialog closing, the pass already held, the season
 * over. After them the store is asked, and its answer comes back through a callback that may find
 * the dialog gone, so the page and the counters are refreshed apart from it.
 */
#include "game/meta/pass/VIPPASS.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Yield.h"
#include "engine/screen/Screen.h"
#include "engine/text/TimeSpan.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/level/ui/RewardedVideo.h"
#include "game/meta/common/RewardPicture.h"
#include "game/meta/common/StorePurchase.h"
#include "game/meta/pass/PassScroll.h"
#include "game/meta/pass/PassSeason.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/GoldPassData.h"
#include "game/services/events/EventCenter.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/time/CountDown.h"
#include "game/services/time/TimeHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

void VIPPASS::ArrangePopup(engine::Camera* uiCamera) {
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
    // Short, wide screens get a smaller panel.
    const engine::Screen& screen = engine::Screen::Get();
    // At least 1 pixel on each side keeps the ratio below from dividing by zero.
    const float w = static_cast<float>(std::max(1, screen.width()));
    const float h = static_cast<float>(std::max(1, screen.height()));
    // Long side over short side, so the orientation does not matter. A 4:3 screen gives 1.333 and
    // the fixed 0.9, a ratio of 1.6 gives 1.6 / 1.775, about 0.9, and 16:9 or longer stays at 1.
    const float r = std::max(w, h) / std::min(w, h);
    const float scale = r < 1.4f ? 0.9f : std::min(1.f, r / 1.775f);
    engine::Transform* root = transform();
    // The panel is found by its place, the first child of the first child, so reordering the
    // prefab's top children would scale something else.
    if (root->childCount() > 0 && root->GetChild(0)->childCount() > 0) {
        root->GetChild(0)->GetChild(0)->setLocalScale({scale, scale, 1.f});
    }
}

void VIPPASS::Start() {
    DialogScript::Start();
    UpdateState();
    ShowRewards();
    if (auto* price = PriceText.get()) {
        price->setText(StorePurchase::PriceText(std::string(GameConstants::PassVipId), "$5.99"));
    }
}

void VIPPASS::ShowRewards() {
    auto gp = HelperLocator::GetIDataPersister().GetGoldPassData();
    if (!gp) {
        return;
    }
    // The gold column's rewards of the season, summed by kind, the largest kinds first.
    std::map<InventoryItemType, int> sums;
    for (int j = 0; j < static_cast<int>(gp->gold_pass.size()); ++j) {
        if (const GoldPassInfo* entry = PassSeason::Entry(gp->gold_pass, j, "gold_pass")) {
            if (const auto reward = PassSeason::RewardOf(*entry)) {
                sums[reward->first] += reward->second;
            }
        }
    }
    std::vector<std::pair<InventoryItemType, int>> shown(sums.begin(), sums.end());
    // Only indices valid in both lists are walked. With five kinds and four slots the fifth kind
    // is left out, and with two kinds the last two slots are hidden.
    const std::size_t slots = std::min(RewardIcons.size(), RewardTexts.size());
    for (std::size_t k = 0; k < slots; ++k) {
        const bool used = k < shown.size();
        if (auto* icon = RewardIcons[k].get()) {
            // The icon's parent is switched rather than the icon, so whatever else sits in the
            // slot hides with it.
            icon->transform()->parent()->gameObject()->SetActive(used);
        }
        if (used) {
            RewardPicture::Show(RewardIcons[k].get(), RewardTexts[k].get(), shown[k].first, shown[k].second,
                                96.f);
        }
    }
}

void VIPPASS::UpdateState() {
    StartCoroutine(CountDownRoutine(), "VIPPASS.CountDown");
}

engine::Routine VIPPASS::CountDownRoutine() {
    for (;;) {
        // The end time is read again on each pass, so a changed season end shows within a second.
        // With no CountDown the time left counts as 0 and the season-over text appears.
        CountDown* countDown = CountDown::Instance();
        const int left =
            countDown ? countDown->TimeRemaining(HelperLocator::GetIDataPersister().GetPass()) : 0;
        if (auto* text = TimeText.get()) {
            text->setText(left > 0 ? TimeHelper::GetPrettyTime(engine::TimeSpan::FromSeconds(left), false)
                                   : RewardedVideo::Text("strPassSeasonOver"));
        }
        co_yield engine::WaitForSeconds{1.f};
    }
}

void VIPPASS::BuyBtn() {
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    if (_purchasePending || AlreadyCloseAndExecute()) {
        return;
    }
    if (PassSeason::HasGoldPass()) {
        CancelClicked();
        if (DialogManager* manager = DialogManager::Instance.get()) {
            // The manager is looked up again through the reference when the message is answered,
            // since it may be gone by then.
            engine::Ref<DialogManager> m = manager;
            manager->ShowNoConnectionDialogFullScreen(
                [m] {
                    if (DialogManager* again = m.get()) {
                        again->ShowVIPPASSDialog();
                    }
                },
                RewardedVideo::Text("strPassBought"));
        }
        return;
    }
    if (!PassSeason::CanBuy()) {
        RewardedVideo::ToastInFullScreen("strPassSeasonOver");
        return;
    }
    // Set before the store is asked, so that an answer given inside the call clears the flag
    // instead of being overwritten by it.
    _purchasePending = true;
    engine::Ref<VIPPASS> self = this;
    // Paid for, the coin store grants the gold pass and fills the lives.
    const bool asked =
        StorePurchase::Buy(std::string(GameConstants::PassVipId), kPurchaseSource, [self](bool ok) {
            // The flag is cleared for both outcomes, before the failure branch returns, so a
            // failed purchase can be tried again.
            if (VIPPASS* dialog = self.get()) {
                dialog->_purchasePending = false;
            }
            if (!ok) {
                RewardedVideo::ToastInFullScreen(StorePurchase::kFailedKey);
                return;
            }
            AudioManager::Play(AudioTag::UiLifeFill, PlayMode::Frame);
            if (PassScroll* page = PassScroll::Instance.get()) {
                page->GoldUpdate();
            }
            if (VIPPASS* dialog = self.get()) {
                dialog->CancelClicked();
            }
            // These stand outside the dialog check, so the counters refresh even if the dialog
            // closed while the store was answering.
            EventCenter::BroadCast(EventType::UpdateCoin);
            EventCenter::BroadCast(EventType::LifeUpdate);
            EventCenter::BroadCast(EventType::UpdateCountDown);
        });
    // Without this reset the check at the top would swallow each later tap on this dialog.
    if (!asked) {
        _purchasePending = false;  // pending in another view
    }
}

}  // namespace game
