/*
 * Prepares the home panel each time it is enabled, then checks once a second whether the day has
 * changed. Guide picks at most one newly reached feature and records it in the save; Tutorial then
 * waits for the layout and has Lift move that feature's button onto the mask. PutBack undoes the
 * lift, either for a moment when the window changes size or for good through Close. These methods
 * share CurObj, Parent, index and lightObj, which describe the one lifted button. The methods at
 * the end open the feature dialogs.
 */
#include "game/meta/home/HowToActivity.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/meta/home/LevelButtonBase.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/events/EventCenter.h"
#include "game/services/giftevents/GiftEventHelper.h"
#include "game/services/persistence/DataPersister.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/DailyRollover.h"
#include "game/services/time/NewDayRule.h"
#include "game/services/time/TimeHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

DialogManager* Dialogs() {
    DialogManager* dialogs = DialogManager::Instance.get();
    if (!dialogs) {
        LogManager::Warning(LogTags::DIALOG, "HowToActivity > no dialog manager in the scene");
    }
    return dialogs;
}

}  // namespace

void HowToActivity::OnEnable() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    sd = persister.GetSaveData();
    // Guide uses sd without a null check, so a missing save is replaced by a fresh one here.
    if (!sd) {
        sd = std::make_shared<SaveData>();
    }
    // A ball skin tried in a level ends at home.
    DataPersister::BallName.clear();
    UpdateLast();
    ShowButtons();
    // Comes after ShowButtons, because Guide may activate a button that its ShouldShow rule has
    // just hidden.
    Guide();
    engine::Tweens::DelayedCall(this, 0.1f, [] { EventCenter::BroadCast(EventType::UpdateCountDown); });
    // Set before the routine starts, so its first pass compares with the day the buttons were just
    // shown for.
    watchedDay_ = NewDayRule::TodayKey();
    StartCoroutine(WatchTheDay(), "HowToActivity.WatchTheDay");
}

void HowToActivity::ShowButtons() {
    for (const auto& object :
         {Sign_inObj, BeginnerGiftObj, PassObj, VIPObj, TurnBtnObj, WinningStreakObj, TaskObj}) {
        if (!object) {
            continue;
        }
        if (auto* button = object->GetComponent<LevelButtonBase>()) {
            object->SetActive(button->ShouldShow());
        }
    }
}

void HowToActivity::UpdateLast() {
    DailyRollover::Run();
}

engine::Routine HowToActivity::WatchTheDay() {
    for (;;) {
        co_yield engine::WaitForSeconds{1.f};
        // A day that turns with the page open is the new day at once: the counters and the wheel roll
        // over, and every button shows the new day's dots and timers.
        DailyRollover::Run();
        const std::string today = NewDayRule::TodayKey();
        if (today != watchedDay_) {
            watchedDay_ = today;
            ShowButtons();
            EventCenter::BroadCast(EventType::UpdateCountDown);
        }
    }
}

void HowToActivity::Guide() {
    currentGiftEvent = GiftEventHelper::FindPersistedEventByType(GiftEventType::PackageGiftEvent);
    if (currentGiftEvent && GiftEventHelper::LeftDuration(&*currentGiftEvent).TotalSeconds() > 0 &&
        BeginnerGiftObj) {
        BeginnerGiftObj->SetActive(true);
    }
    const int i = UserLevelDataHelper::GetCurrentLevelIndex();
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    // Called at the moment a feature unlocks, so the first season runs its full length from then,
    // counted in seconds of server time.
    const auto seasonEnd = [] {
        return TimeHelper::GetServerTimeUTC().AddSeconds(
            static_cast<double>(GameConstants::PassDurationTime));
    };
    engine::Ref<engine::GameObject> button;
    // The button's slot among its column's children; Tutorial copies it to index and PutBack
    // restores it from there.
    int place = 0;
    // The order of the branches decides who goes first when several features are due. A save that
    // has reached both the daily mission and the win streak levels, with neither flag set,
    // introduces the daily mission now and the win streak the next time Guide runs.
    if (i >= GameConstants::UnlockDailyMissionLevel && !sd->UnlockDailyMissionLevel) {
        sd->UnlockDailyMissionLevel = true;
        button = TaskObj;
        place = 3;
    } else if (i >= GameConstants::UnlockWinStreakLevel && !sd->UnlockWinStreakLevel) {
        persister.SetWinStreak(seasonEnd(), true);
        sd->UnlockWinStreakLevel = true;
        button = WinningStreakObj;
        place = 3;
    } else if (i >= GameConstants::UnlockFortuneWheelLevel && !sd->UnlockFortuneWheelLevel) {
        sd->UnlockFortuneWheelLevel = true;
        button = TurnBtnObj;
        place = 2;
    } else if (i >= GameConstants::UnlockVipLevel && !sd->UnlockVipLevel) {
        sd->UnlockVipLevel = true;
        button = VIPObj;
        place = 2;
    } else if (i >= GameConstants::UnlockGoldPassLevel && !sd->UnlockGoldPassLevel) {
        persister.SetPass(seasonEnd(), true);
        sd->StartPassLevel = i;
        sd->UnlockGoldPassLevel = true;
        button = PassObj;
        place = 1;
    } else if (i >= GameConstants::UnlockDailyCheckInLevel && !sd->UnlockDailyCheckInLevel) {
        // The sign-in button sets its own flag when it first starts.
        button = Sign_inObj;
        place = 0;
    } else {
        return;
    }
    // Stored before the tutorial plays, so a feature whose flag was set above is not introduced
    // again even if the panel closes midway.
    persister.SetSaveData(sd, true);
    if (!button) {
        LogManager::Error(LogTags::TUTORIAL, "HowToActivity > the feature's button is missing");
        return;
    }
    LogManager::Debug(LogTags::TUTORIAL, "HowToActivity > introducing {0}", button->name());
    button->SetActive(true);
    StartCoroutine(Tutorial(button, place), "HowToActivity.Tutorial");
}

engine::Routine HowToActivity::Tutorial(engine::Ref<engine::GameObject> obj, int place) {
    // Lets the column lay out first; the button is lifted from where it stands, which is not
    // settled before that.
    co_yield engine::WaitForEndOfFrame{};
    if (!obj || !Mask) {
        co_return;
    }
    obj->SetActive(true);
    index = place;
    Lift(obj.get());
    Mask->SetActive(true);
    EventCenter::BroadCast(EventType::UpdateCountDown);
    // A window that changes shape refits the columns: the button goes back to its column for one
    // layout and is lifted again from its new place and size.
    for (engine::Vector2 screen = ScreenSize(); TutorialShown() && CurObj.get() == obj->transform();) {
        co_yield nullptr;
        // Tested again after the wait, since Close may have run in between.
        if (ScreenSize() != screen && TutorialShown() && CurObj.get() == obj->transform()) {
            screen = ScreenSize();
            PutBack();
            co_yield engine::WaitForEndOfFrame{};
            // PutBack leaves CurObj set, so the mask is what tells that Close ran during this
            // wait; lifting again would leave the button on a hidden mask.
            if (!obj || !Mask || !Mask->activeSelf()) {
                co_return;
            }
            Lift(obj.get());
        }
    }
}

// Without a renderer the size is the same zero vector each time, so no refit is triggered.
engine::Vector2 HowToActivity::ScreenSize() {
    const auto* renderer = engine::Engine::Get().FindSystem<engine::Renderer>();
    return renderer ? engine::Vector2{float(renderer->width()), float(renderer->height())}
                    : engine::Vector2{};
}

void HowToActivity::Lift(engine::GameObject* obj) {
    engine::Transform* column = obj->transform()->parent();
    if (column) {
        if (auto* layout = column->gameObject()->GetComponent<engine::VerticalLayoutGroup>()) {
            // Switched off before the button leaves, so the column neither rearranges its other
            // buttons nor changes its scale meanwhile.
            layout->setEnabled(false);
        }
    }
    CurObj = obj->transform();
    Parent = column;
    // Child 2 is hidden while the button is lifted, and PutBack shows it again; buttons with fewer
    // than three children have none to hide.
    if (obj->transform()->childCount() > 2) {
        obj->transform()->GetChild(2)->gameObject()->SetActive(false);
    }
    if (auto* button = obj->GetComponent<LevelButtonBase>()) {
        lightObj = button->Light;
        if (lightObj) {
            lightObj->SetActive(true);
        }
        button->LightAnim();
    }
    // Done after Parent was recorded, as that is the way back. The position read below is then
    // relative to the mask.
    obj->transform()->SetParent(Mask->transform(), true);
    if (Finger) {
        Finger->SetActive(true);
        // A refit lifts the button again while the old swing still runs; two tweens would both
        // drive the finger's x.
        tw.Kill();
        const bool left = column && column->gameObject()->name() == "Left";
        engine::Transform* finger = Finger->transform();
        const engine::Vector3 at = obj->transform()->localPosition();
        // The button keeps the scale its column fits it to; the finger points at it at that size.
        const float scale = obj->transform()->localScale().y;
        // Positive for the "Left" column, putting the finger right of the button, and negative
        // otherwise, which also mirrors it. With the button at x 100 and a scale of 0.8, the
        // finger swings between 180 and 140 for the left column, and between 20 and 60 for
        // another.
        const float side = left ? scale : -scale;
        finger->setLocalScale({-side, scale, 1.f});
        finger->setLocalPosition({at.x + 100.f * side, at.y, 0.f});
        tw = engine::Tweens::LocalMoveX(finger, at.x + 50.f * side, 0.5f)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetEase(engine::Ease::Linear);
    }
}

// Keeps CurObj set, so that Tutorial still recognises its button and can lift it again; only Close
// clears it.
void HowToActivity::PutBack() {
    if (!CurObj) {
        return;
    }
    if (lightObj) {
        lightObj->SetActive(false);
    }
    if (CurObj->childCount() > 2) {
        CurObj->GetChild(2)->gameObject()->SetActive(true);
    }
    if (Parent) {
        CurObj->SetParent(Parent.get(), true);
        // The slot counts among the column's children, so it is set after the move, and before the
        // layout below uses the order.
        CurObj->SetSiblingIndex(index);
        // The column lays its buttons out again at once: a button that became visible while the
        // layout was off would otherwise stand on another.
        if (auto* layout = Parent->gameObject()->GetComponent<engine::VerticalLayoutGroup>()) {
            layout->setEnabled(true);
        }
    }
}

// PutBack needs CurObj, so it runs before the reference is cleared. With nothing lifted it returns
// at once, and only the finger's tween, the mask and the finger are left to switch off.
void HowToActivity::Close() {
    PutBack();
    CurObj = nullptr;
    tw.Kill();
    if (Mask) {
        Mask->SetActive(false);
    }
    if (Finger) {
        Finger->SetActive(false);
    }
}

// Like the five openers below, this does nothing beyond the logged warning when the scene has no
// dialog manager.
void HowToActivity::Sign_In() {
    if (DialogManager* d = Dialogs()) {
        d->ShowSign_inDialog();
    }
}
void HowToActivity::Turn() {
    if (DialogManager* d = Dialogs()) {
        d->ShowTurnDialog();
    }
}
void HowToActivity::Task() {
    if (DialogManager* d = Dialogs()) {
        d->ShowTaskDialog();
    }
}
void HowToActivity::WinningStreak() {
    if (DialogManager* d = Dialogs()) {
        d->ShowWinningStreakDialog();
    }
}
void HowToActivity::Pass() {
    if (DialogManager* d = Dialogs()) {
        d->ShowPassDialog();
    }
}
void HowToActivity::VIP() {
    if (DialogManager* d = Dialogs()) {
        d->ShowVIPDialog();
    }
}

}  // namespace game
