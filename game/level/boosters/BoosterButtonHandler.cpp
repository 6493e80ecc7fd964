/*
 * Drives what one booster button shows: its lock, price, stock, glow and first-use lesson. Init
 * has to run for each level because it works out isFree_ and isLock_, which the labels and the
 * lesson depend on. From there the button shows a lock, a free label with a lesson, or a price or
 * stock count chosen by UpdateCost. Glow, arrow and lock text each have a start and a stop that
 * can be called repeatedly, because earlier tweens or timers are ended first. Scene objects are
 * optional, and a missing one is skipped.
 */
#include "game/level/boosters/BoosterButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/routine/Yield.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/level/boosters/BoosterManagerUi.h"
#include "game/level/ui/LevelManager.h"
#include "game/services/data/GameConstants.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

constexpr float kGlowScale = 1.12f;
constexpr float kGlowSeconds = 0.6f;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

BoosterButtonHandler::BoosterButtonHandler(InventoryItemType type, int unlockLevel, std::string titleKey,
                                           std::string messageKey)
    : type_(type),
      unlockLevel_(unlockLevel),
      titleKey_(std::move(titleKey)),
      messageKey_(std::move(messageKey)) {}

int BoosterButtonHandler::Price() const {
    // A type without an entry in the price table costs 0.
    return GameConstants::GameBoostersPriceDic().GetOr(type_, 0);
}

void BoosterButtonHandler::Init(int currentLevel) {
    ResetArrow();
    ShowTutorialArrow(false);
    DisableLockText();
    // Free on the unlock level alone, and only until that level has been passed; replaying it
    // later costs the normal price.
    isFree_ = currentLevel == unlockLevel_ && !BoardPlayerData::Current().isPassed(unlockLevel_);
    isLock_ = BoosterManagerUi::IsBoosterLocked(type_);
    Show(goLock, isLock_);
    // Both labels start hidden, so a locked button shows neither; the branches below turn on the
    // one that applies.
    Show(goCost, false);
    Show(goCount, false);
    // Off whatever the last level left (the hammer keeps its glow while free).
    BoosterButtonHandler::StopGlowAnimation();
    if (textUnlockTips) {
        textUnlockTips->setText(
            TranslationHelper::Instance().GetTextValueWithParams("strUnlcokItemLevelTips", unlockLevel_));
    }
    // A locked button cannot be used, so its lesson would hold the board for good.
    if (isFree_ && !isLock_) {
        Show(goCost, true);
        Show(goCostIcon, false);
        if (textCost) {
            textCost->setText(kFree);
        }
        // The arrow waits for the dialog to close, by which time the button may be gone, hence the
        // Ref.
        engine::Ref<BoosterButtonHandler> self = this;
        auto afterClose = [self] {
            if (self) {
                self->ShowTutorialArrow(true);
                self->AnimationTutorial();
            }
        };
        const auto& text = TranslationHelper::Instance();
        if (DialogManager* dialogs = DialogManager::Instance.get()) {
            dialogs->ShowBoosterTutorialDialog(text.GetTextValue(titleKey_), text.GetTextValue(messageKey_),
                                               type_, afterClose);
        } else {
            // Without a dialog manager the lesson starts at once, so the arrow still appears.
            afterClose();
        }
    } else if (!isLock_) {
        UpdateCost();
    }
}

void BoosterButtonHandler::UpdateCost() {
    Show(goCost, false);
    Show(goCount, false);
    if (isLock_) {
        return;
    }
    const int stock = BoardPlayerData::Current().itemCount(type_);
    // Price and stock are never shown together: a stock of 3 shows "x3", and an empty stock shows
    // the price with its icon.
    if (stock <= 0) {
        Show(goCost, true);
        Show(goCostIcon, true);
        if (textCost) {
            textCost->setText(std::to_string(Price()));
        }
    } else {
        Show(goCount, true);
        if (textCount) {
            textCount->setText("x" + std::to_string(stock));
        }
    }
}

void BoosterButtonHandler::ShowLockText() {
    // Ends a timer that is still running; otherwise the old one would hide the new text too early.
    DisableLockText();
    lockRoutine_ = StartCoroutine(CoLockText(), "BoosterButtonHandler.CoLockText");
}

engine::Routine BoosterButtonHandler::CoLockText() {
    lockTextShown_ = true;
    Show(goLockText, true);
    co_yield engine::WaitForSeconds{kLockTextSeconds};
    lockTextShown_ = false;
    Show(goLockText, false);
    // Cleared on a normal finish, so DisableLockText does not try to stop a routine that has
    // already ended.
    lockRoutine_ = 0;
}

void BoosterButtonHandler::DisableLockText() {
    if (!lockTextShown_) {
        return;
    }
    if (lockRoutine_ != 0) {
        StopCoroutine(lockRoutine_);
        lockRoutine_ = 0;
    }
    lockTextShown_ = false;
    Show(goLockText, false);
}

void BoosterButtonHandler::SetLock(bool isLock) {
    // Set before UpdateCost, which reads it: locking hides both labels, and unlocking brings back
    // the price or the stock.
    isLock_ = isLock;
    Show(goLock, isLock);
    UpdateCost();
}

void BoosterButtonHandler::ShowGlowAnimation() {
    // Recorded even without a glow object, so the flag tells what was asked for, not what is
    // visible.
    glowing_ = true;
    if (!goGlow) {
        return;
    }
    goGlow->SetActive(true);
    engine::Transform* t = goGlow->transform();
    engine::Tweens::Kill(t);
    // Back to full size before the new tween, which would otherwise start from wherever the killed
    // one stopped and pulse over a different range.
    t->setLocalScale({1.f, 1.f, 1.f});
    // Endless: up to 1.12 in 0.6 seconds and back in another 0.6, until StopGlowAnimation kills
    // it.
    engine::Tweens::Scale(t, kGlowScale, kGlowSeconds).SetLoops(-1, engine::LoopType::Yoyo).SetId(t);
}

void BoosterButtonHandler::StopGlowAnimation() {
    glowing_ = false;
    if (!goGlow) {
        return;
    }
    engine::Transform* t = goGlow->transform();
    engine::Tweens::Kill(t);
    t->setLocalScale({1.f, 1.f, 1.f});
    goGlow->SetActive(false);
}

void BoosterButtonHandler::AnimationTutorial() {
    ShowGlowAnimation();
    if (!transTutorialArrow) {
        return;
    }
    engine::Transform* t = transTutorialArrow.get();
    engine::Tweens::Kill(t);
    // An arrow in the UI layout moves by its anchored position, any other by its transform. Both
    // return to their rest point first, so repeated calls do not shift the arrow.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) {
        rect->setAnchoredPosition({0.f, 0.f});
        engine::Tweens::AnchorPosY(rect, arrowBob, kArrowBobSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(t);
    } else {
        t->setLocalPosition({});
        // The target is added to the current world height because the tween's end value is
        // absolute, not an offset.
        engine::Tweens::MoveY(t, t->position().y + arrowBob, kArrowBobSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(t);
    }
}

void BoosterButtonHandler::StopAnimationTutorial() {
    StopGlowAnimation();
    // Stops the movement but does not hide the arrow; that is done by ShowTutorialArrow.
    ResetArrow();
}

void BoosterButtonHandler::ResetArrow() {
    if (!transTutorialArrow) {
        return;
    }
    engine::Transform* t = transTutorialArrow.get();
    engine::Tweens::Kill(t);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) {
        rect->setAnchoredPosition({0.f, 0.f});
    } else {
        t->setLocalPosition({});
    }
}

void BoosterButtonHandler::ShowTutorialArrow(bool shown) {
    arrowShown_ = shown;
    Show(goTutorialArrow, shown);
}

void BoosterButtonHandler::CountPaidUse() {
    // Refreshes the label first, since the use may have taken the last item and the button must
    // then show its price.
    UpdateCost();
    if (LevelManager* level = LevelManager::Instance()) {
        level->UpdateUsedBoosterCount(type_);
    }
}

}  // namespace game
