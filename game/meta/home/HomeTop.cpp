/*
 * Feeds the top bar's lives, coin and booster labels from their helpers. Enabling the bar
 * subscribes it to LifeUpdate and UpdateCoin; the LifeUpdate handler, Init, redraws everything and
 * restarts the one-second loop. Each pass of the loop settles the lives mode first, then writes
 * either the unlimited time left or the refill timer and count. The loop_ and looping_ fields let
 * a repeated Init replace the running loop rather than add one.
 */
#include "game/meta/home/HomeTop.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/Constants.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/services/HelperLocator.h"
#include "game/services/events/EventCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

// The types summed for the booster total in UpdateCoin; a new booster counts there only once it is
// listed here.
constexpr InventoryItemType kBoosters[] = {InventoryItemType::Tnt,        InventoryItemType::Puzzle,
                                           InventoryItemType::Timer,      InventoryItemType::Hammer,
                                           InventoryItemType::DoubleBall, InventoryItemType::LaserBall,
                                           InventoryItemType::Thunder};

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->setText(text);
    }
}

DialogManager* Dialogs() {
    DialogManager* dialogs = DialogManager::Instance.get();
    if (!dialogs) {
        LogManager::Warning(LogTags::DIALOG, "HomeTop > no dialog manager in the scene");
    }
    return dialogs;
}

}  // namespace

void HomeTop::OnEnable() {
    // The listener is added before the broadcast, so this bar is among those that receive it.
    EventCenter::AddListener(this, EventType::LifeUpdate, CallBack::Of(this, &HomeTop::Init));
    EventCenter::BroadCast(EventType::LifeUpdate);
    EventCenter::AddListener(this, EventType::UpdateCoin, CallBack::Of(this, &HomeTop::UpdateCoin));
}

void HomeTop::OnDisable() {
    EventCenter::RemoveListener(EventType::LifeUpdate, CallBack::Of(this, &HomeTop::Init));
    EventCenter::RemoveListener(EventType::UpdateCoin, CallBack::Of(this, &HomeTop::UpdateCoin));
    // Routines end with the deactivation; the next Init starts a new one.
    looping_ = false;
}

void HomeTop::Start() {
    Init();
}

void HomeTop::ApplyLivesMode(bool unlimited) {
    unlimitedShown_ = unlimited;
    // Lives can be added only in the limited mode and below the maximum: with a maximum of 5, a
    // count of 4 enables the button and the plus, while 5 or unlimited lives disable both.
    const bool canAdd = !unlimited && LivesHelper::GetLifeCount() < Constants::GetMaxmumLives();
    if (HeartBtn) {
        HeartBtn->setInteractable(canAdd);
    }
    if (HeartAdd) {
        HeartAdd->SetActive(canAdd);
    }
    if (InfiniteHeart) {
        InfiniteHeart->SetActive(unlimited);
    }
    // The label's parent is switched, not the label, so whatever else sits under that parent
    // appears and goes with the number.
    if (HeartText && HeartText->transform()->parent()) {
        HeartText->transform()->parent()->gameObject()->SetActive(!unlimited);
    }
    if (!unlimited) {
        SetText(HeartText, std::to_string(LivesHelper::GetLifeCount()));
    }
}

void HomeTop::Init() {
    ApplyLivesMode(LivesHelper::HasUnlimitedLives());
    UpdateLivesData();
    // Init runs from Start and again on every LifeUpdate; without this stop each run would leave
    // another loop refreshing the bar.
    if (looping_) {
        StopCoroutine(loop_);
    }
    if (gameObject()->activeInHierarchy()) {
        loop_ = StartCoroutine(UpdateLivesLoop(), "HomeTop.UpdateLivesLoop");
        looping_ = true;
    }
    UpdateCoin();
}

engine::Routine HomeTop::UpdateLivesLoop() {
    while (true) {
        // Waits before the first refresh, because Init has just done one.
        co_yield engine::WaitForSeconds{1.f};
        UpdateLivesData();
    }
}

void HomeTop::UpdateLivesData() {
    // Logs one refresh in ten, beginning with the first: counts 0, 10, 20 and so on.
    const bool log = _liveCheckCount % 10 == 0;
    ++_liveCheckCount;
    // The mode can change between refreshes (unlimited lives running out, lives filling up).
    ApplyLivesMode(LivesHelper::HasUnlimitedLives());
    // Unlimited lives need neither the refill update nor the count, so the rest is skipped.
    if (unlimitedShown_) {
        const std::string left = LivesHelper::TimeLeftForUnlimitedLives();
        SetText(HeartTime, left);
        if (log) {
            LogManager::Debug(LogTags::LIFE, "MapCanvasManager > Has Unlimited Lives for: {0}", left);
        }
        return;
    }
    // The time-based update comes before the count is read, so the number and the timer below
    // describe the same state.
    LivesHelper::UpdateLivesDueToTime();
    const int lives = LivesHelper::GetLifeCount();
    if (lives < Constants::GetMaxmumLives()) {
        const std::string left = LivesHelper::TimeLeft();
        SetText(HeartTime, left);
        if (log) {
            LogManager::Debug(LogTags::LIFE, "MapCanvasManager > Time Left: {0} Current Lives {1}", left,
                              lives);
        }
    } else {
        SetText(HeartTime, TranslationHelper::Instance().GetTextValue("strFull"));
        if (log) {
            LogManager::Debug(LogTags::LIFE, "MapCanvasManager > Current Lives: {0}", lives);
        }
    }
    // ApplyLivesMode wrote the count from before the time-based update; this writes the current
    // one.
    SetText(HeartText, std::to_string(lives));
}

void HomeTop::UpdateCoin() {
    InventoryHelper& inventory = HelperLocator::InventoryHelper();
    SetText(DiamondText, std::to_string(inventory.GetInventoryItemCount(InventoryItemType::Coin)));
    // Wider than an int, so that the sum of several large counts has room.
    long long boosters = 0;
    for (InventoryItemType type : kBoosters) {
        boosters += inventory.GetInventoryItemCount(type);
    }
    SetText(PropText, std::to_string(boosters));
}

void HomeTop::OnClickBag() {
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    if (DialogManager* dialogs = Dialogs()) {
        dialogs->ShowPropsDialog();
    }
}

void HomeTop::OnClickLife() {
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    if (DialogManager* dialogs = Dialogs()) {
        dialogs->ShowMoreLifeDialog();
    }
}

}  // namespace game
