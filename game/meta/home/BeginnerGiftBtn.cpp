/*
 * Keeps the limited-time pack's button in step with the stored gift event. Each UpdateState starts
 * a routine that reads the event again once a second, writes the time left, and hides the button
 * when the event is gone, has run out or the pack was bought. ShouldShow applies the same three
 * tests, so whoever asks it before showing the button gets the answer the routine would reach.
 */
#include "game/meta/home/BeginnerGiftBtn.h"

#include "engine/core/GameObject.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/giftevents/GiftEventHelper.h"
#include "game/services/store/LimitedTimePackHelper.h"
#include "game/services/time/TimeHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

// "Page1" is 1 once the pack was bought.
bool Bought() {
    return StoredPrefs::GetInt(LimitedTimePackHelper::kBoughtKey, 0) == 1;
}

}  // namespace

bool BeginnerGiftBtn::ShouldShow() const {
    const auto event = GiftEventHelper::FindPersistedEventByType(GiftEventType::PackageGiftEvent);
    return event && GiftEventHelper::LeftDuration(&*event).TotalSeconds() >= 0 && !Bought();
}

void BeginnerGiftBtn::FirstStart() {
    UpdateState();
}

void BeginnerGiftBtn::UpdateState() {
    currentGiftEvent = GiftEventHelper::FindPersistedEventByType(GiftEventType::PackageGiftEvent);
    StartTicker(Tick(), "BeginnerGiftBtn.Tick");
}

engine::Routine BeginnerGiftBtn::Tick() {
    while (true) {
        currentGiftEvent = GiftEventHelper::FindPersistedEventByType(GiftEventType::PackageGiftEvent);
        // A missing event counts as -1 second and leaves the same way as an expired one; exactly 0
        // seconds left still shows.
        const double left =
            currentGiftEvent ? GiftEventHelper::LeftDuration(&*currentGiftEvent).TotalSeconds() : -1.0;
        if (!currentGiftEvent || left < 0 || Bought()) {
            // Hiding ends this routine with the object.
            gameObject()->SetActive(false);
            co_return;
        }
        SetTime(true, TimeHelper::GetPrettyTime(GiftEventHelper::LeftDuration(&*currentGiftEvent), false));
        co_yield engine::WaitForSeconds{1.f};
    }
}

void BeginnerGiftBtn::OnClick() {
    LevelButtonBase::OnClick();
    SetDot(false);
    if (DialogManager* dialogs = Dialogs()) {
        dialogs->ShowBeginnerGiftDialog();
    }
}

}  // namespace game
