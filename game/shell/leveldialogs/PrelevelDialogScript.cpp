/*
 * Runs the dialog shown before a level: its stars, the booster choice, a one-time tutorial and a
 * warning before replaying a level that already has stars. ArrangePopup stores the opener's
 * arguments, because a detour to buy a booster or get lives closes this dialog and later opens it
 * again with the same values. The choice of boosters is in SelectedInGameBoosters, which is shared
 * rather than owned by one dialog and so survives that detour. Reset clears the handlers, choice
 * and warning state before reuse.
 */
#include "game/shell/leveldialogs/PrelevelDialogScript.h"

#include <algorithm>
#include <utility>

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/levelplay/LevelPlayServices.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/State.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/leveldialogs/DialogSkinSetter.h"
#include "game/shell/leveldialogs/LevelFailedDialogScript.h"

namespace game {

namespace {

constexpr float kTutorialDelay = 0.6f;
// Shared by the fade and the scaling in ShowPanel, so the two end together.
constexpr float kPanelTime = 0.2f;

// Does nothing when there is no SDK instance.
void Analytics(const char* label) {
    if (VellGameSDK* sdk = VellGameSDK::Instance()) {
        sdk->Event("pre_level", label);
    }
}

}  // namespace

// One, two or three stars each pick a text; note that one star uses the key ending in 2 and two
// stars the key ending in 1. Other counts give an empty string, which PlayButtonClicked takes as
// no warning.
std::string PrelevelDialogScript::WarningFor(int stars) {
    const char* key = stars == 1   ? "strOldLevelChallengeTour2"
                      : stars == 2 ? "strOldLevelChallengeTour1"
                      : stars == 3 ? "strOldLevelChallengeTourAny"
                                   : nullptr;
    return key ? "<color=#4F2F2BFF>" + TranslationHelper::Instance().GetTextValue(key) : std::string();
}

void PrelevelDialogScript::ArrangePopup(const LevelData& currentLevel, int starNo, int levelNo,
                                        Action okButtonClickedHandler, Action closeButtonClickHandler,
                                        engine::Camera* uiCamera,
                                        const std::vector<InventoryItemType>* preSelectedInGameBoosters,
                                        bool shouldCloseDialog) {
    LogManager::Debug(LogTags::DIALOG, "PreLevelDialogScript > Arrange level {0}", levelNo);
    CurrentLevel = currentLevel;
    _starNo = starNo;
    _levelNo = levelNo;
    // Copies are kept because the parameters are moved into the events below, and reopening the
    // dialog needs the handlers again.
    _okHandler = okButtonClickedHandler;
    _closeHandler = closeButtonClickHandler;
    _shouldCloseDialog = shouldCloseDialog;
    if (okButtonClickedHandler) {
        OnOkButtonClickedEvents.Subscribe(std::move(okButtonClickedHandler));
    }
    // An empty handler gives the event a subscriber even when the opener passed none.
    OnOkButtonClickedEvents.Subscribe([] {});
    if (closeButtonClickHandler) {
        OnCancelButtonClickedEvents.Subscribe(std::move(closeButtonClickHandler));
    }
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
    if (auto* t = LevelText.get()) {
        t->setText(LevelFailedDialogScript::LevelNumberText(currentLevel));
    }
    if (auto* panel = StarsPanel.get()) {
        panel->SetActive(!currentLevel.IsLeagueLevel());
    }
    for (int i = 0; i < 3; ++i) {
        if (auto* star = Stars[static_cast<std::size_t>(i)].get()) {
            // Slot i stands for star i + 1: with starNo 2, slots 0 and 1 are shown and slot 2 is
            // hidden.
            star->SetActive(starNo >= i + 1);
        }
    }
    // A null list keeps the shared choice as it is; an empty list clears it.
    if (preSelectedInGameBoosters) {
        SelectedInGameBoosters = *preSelectedInGameBoosters;
    }
    // Runs after the choice is settled, since the buttons are drawn from it.
    ArrangeBoosters();
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    DialogManager* manager = DialogManager::Instance.get();
    // The tutorial needs all four: the right level, that level being the furthest reached, a map
    // manager present, and the tutorial not seen before.
    if (levelNo == kTutorialLevel && UserLevelDataHelper::IsMaxReachedLevel(levelNo) && manager &&
        manager->CurrentMapManager && persister.GetDidSeePrelevelBoosterTutorial() == 0) {
        LogManager::Debug(LogTags::TUTORIAL, "Prelevel Booster Tutorial Showed");
        // The dialog may be gone when the delay ends, so the callback holds a Ref and checks it
        // instead of using a bare this.
        engine::Ref<PrelevelDialogScript> self(this);
        engine::Tweens::DelayedCall(this, kTutorialDelay, [self] {
            if (auto* d = self.get()) {
                d->ShowPanel(d->TutorialPanel);
            }
        });
        // Recorded when the panel is scheduled, not when it appears, so arranging the dialog again
        // during the 0.6 s wait does not queue a second one.
        persister.SetDidSeePrelevelBoosterTutorial(1);
    }
}

bool PrelevelDialogScript::IsSelected(InventoryItemType type) const {
    return std::find(SelectedInGameBoosters.begin(), SelectedInGameBoosters.end(), type) !=
           SelectedInGameBoosters.end();
}

// Redraws each booster button from the inventory, the shared choice and the lock state. It changes
// none of these, so it can be called after any change to them.
void PrelevelDialogScript::ArrangeBoosters() {
    InventoryHelper& inventory = HelperLocator::InventoryHelper();
    for (std::size_t i = 0; i < kBoosters.size(); ++i) {
        // Boosters and kBoosters are matched by index, so their order has to agree.
        BoosterButton& b = Boosters[i];
        const InventoryItemType type = kBoosters[i];
        const int held = inventory.GetInventoryItemCount(type);
        const bool selected = IsSelected(type);
        const bool locked = LevelPlayServices::IsBoosterLocked(type);
        if (auto* count = b.Count.get()) {
            // A plus sign replaces the number when none is held; clicking then leads to a
            // purchase. The label is hidden for a selected or locked booster.
            count->setText(held > 0 ? std::to_string(held) : "+");
            count->gameObject()->SetActive(!selected && !locked);
        }
        if (auto* mark = b.Selected.get()) {
            mark->SetActive(selected);
        }
        if (auto* back = b.Back.get()) {
            back->setSprite(selected ? BlueImage : GreenImage);
        }
        if (auto* lock = b.Lock.get()) {
            lock->SetActive(locked);
        }
        if (auto* button = b.Button.get()) {
            button->setInteractable(!locked);
        }
    }
}

// A click has three outcomes: a selected booster is dropped, a held one is selected, and one that
// is not held starts a purchase. Slots outside the table are ignored.
void PrelevelDialogScript::BoosterClicked(int slot) {
    if (slot < 0 || slot >= static_cast<int>(kBoosters.size())) {
        return;
    }
    const InventoryItemType type = kBoosters[static_cast<std::size_t>(slot)];
    LogManager::Debug(LogTags::DIALOG, "PreLevelDialogScript > booster {0} clicked", static_cast<int>(type));
    AudioManager::Play(AudioTag::UiClick);
    if (IsSelected(type)) {
        std::erase(SelectedInGameBoosters, type);
    } else if (HelperLocator::InventoryHelper().GetInventoryItemCount(type) > 0) {
        SelectedInGameBoosters.push_back(type);
    } else {
        // Nothing held: the dialog goes and the purchase follows.
        CloseAndExecute([type, level = _levelNo, ok = _okHandler, close = _closeHandler,
                         shouldClose = _shouldCloseDialog, data = CurrentLevel] {
            const auto& prices = GameConstants::GameBoostersPriceDic();
            const int price = prices.ContainsKey(type) ? prices.at(type) : 0;
            DialogManager* manager = DialogManager::Instance.get();
            // The address passed is that of the callback's own copy of the level data, which stays
            // valid for the length of the call.
            if (HelperLocator::InventoryHelper().BuyBoosterItem(type, State::PreGame, price, false, &data)) {
                HelperLocator::InventoryHelper().BoosterBought(type, 1);
                AudioManager::Play(AudioTag::UiBuyBooster, PlayMode::Frame);
                // Selected straight away, so the reopened dialog shows the new booster as chosen.
                SelectedInGameBoosters.push_back(type);
            } else if (manager) {
                manager->ShowBuyCoinsDialog();
            }
            // Runs after a purchase and after a failed one alike, so the player comes back to the
            // same level with the earlier choices kept.
            if (manager) {
                manager->ShowPrelevelDialog(level, ok, close, SelectedInGameBoosters, shouldClose);
            }
        });
        // Skips the redraw below, since this dialog is on its way out.
        return;
    }
    ArrangeBoosters();
}

// Passes through two gates before starting the level: the player must have a life, and a level
// with stars shows its warning first. Each gate returns early, so the ok handlers run just when
// both are passed.
void PrelevelDialogScript::PlayButtonClicked() {
    LogManager::Debug(LogTags::DIALOG, "PreLevelDialogScript > Play Button Clicked");
    Analytics("Play");
    if (!LivesHelper::DoesUserHaveLife()) {
        // The inner callback reopens this dialog once the no-lives dialog calls it. Both callbacks
        // copy the values they need, because this dialog may no longer exist by then.
        CloseAndExecute(
            [level = _levelNo, ok = _okHandler, close = _closeHandler, shouldClose = _shouldCloseDialog] {
                if (DialogManager* manager = DialogManager::Instance.get()) {
                    manager->ShowNoMoreLives([level, ok, close, shouldClose] {
                        if (DialogManager* m = DialogManager::Instance.get()) {
                            m->ShowPrelevelDialog(level, ok, close, SelectedInGameBoosters, shouldClose);
                        }
                    });
                }
            });
        return;
    }
    // The flag lets the warning appear once: the first press with, say, 2 stars shows the panel
    // and stops, and the next press goes on to play. Reset arms it again.
    if (!_tournamentWarningisActive) {
        const int stars = UserLevelDataHelper::GetDataOfLevel(_levelNo).StarsWon;
        const std::string warning = WarningFor(stars);
        if (!warning.empty()) {
            _tournamentWarningisActive = true;
            if (auto* t = WarningText.get()) {
                t->setText(warning);
            }
            ShowPanel(WarningPanel);
            return;
        }
    }
    // The opener decides whether the dialog closes on play. In the branch that keeps it open, the
    // click sound is played here.
    if (_shouldCloseDialog) {
        OkClicked();
    } else {
        AudioManager::Play(AudioTag::UiClick);
        OkClickedWithoutClosing();
    }
}

// Leaves the warning flag set, so the next press of Play is not stopped again.
void PrelevelDialogScript::TournamentWarningCloseButtonClicked() {
    if (auto* panel = WarningPanel.get()) {
        panel->SetActive(false);
    }
}

void PrelevelDialogScript::CloseButtonClicked() {
    Analytics("Close");
    CancelClicked();
}

// Opens a panel with a short animation: its own image fades in as a backdrop while its first child
// grows into place. A panel without an image or a child still appears, just without that part.
void PrelevelDialogScript::ShowPanel(const engine::Ref<engine::GameObject>& panel) {
    engine::GameObject* p = panel.get();
    if (!p) {
        return;
    }
    p->SetActive(true);
    if (auto* mask = p->GetComponent<engine::Image>()) {
        engine::Color c = mask->color();
        c.a = 0.f;
        mask->setColor(c);
        // The tween may outlast the panel, so it holds a Ref. It rewrites alpha alone, up to 0.8,
        // and keeps the image's current colour.
        engine::Tweens::Float(0.f, 0.8f, kPanelTime, [ref = engine::Ref<engine::Image>(mask)](float a) {
            if (auto* m = ref.get()) {
                engine::Color col = m->color();
                col.a = a;
                m->setColor(col);
            }
        });
    }
    // Guards GetChild(0) on a panel that has no children.
    if (p->transform()->childCount() > 0) {
        engine::Transform* inner = p->transform()->GetChild(0);
        inner->setLocalScale({0.2f, 0.2f, 1.f});
        engine::Tweens::Scale(inner, 1.f, kPanelTime);
    }
}

// Prepares the dialog for another ArrangePopup. That method adds its handlers to the events, so
// without clearing them here the handlers of the previous opening would run as well.
void PrelevelDialogScript::Reset() {
    OnOkButtonClickedEvents.Clear();
    OnCancelButtonClickedEvents.Clear();
    // This empties the shared list, so a choice meant to last must be handed back through
    // ArrangePopup.
    SelectedInGameBoosters.clear();
    for (auto& panel : {WarningPanel, TutorialPanel}) {
        if (auto* p = panel.get()) {
            p->SetActive(false);
        }
    }
    _tournamentWarningisActive = false;
    AlreadyCloseAndExecute(false);
    // Comes last, so the buttons are drawn with the choice already cleared.
    ArrangeBoosters();
}

}  // namespace game

namespace game {

// Picks the skin from CurrentLevel, so it should be called after ArrangePopup has stored the
// level. With a null manager the setter changes nothing.
void PrelevelDialogScript::ArrangeDialogSkin(DialogManager* dialogManager) {
    if (DialogSkinSetter* setter = SkinSetter.get()) {
        setter->ChangeSkin(dialogManager,
                           CurrentLevel.IsLeagueLevel() ? SkinType::League : SkinType::Default);
    }
}

}  // namespace game
