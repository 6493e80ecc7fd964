// The dialog manager's openers of the older level dialogs, beside them. Only the level-completed one is
// reached, from a debug hook of the play page.
#include <memory>
#include <string>
#include <utility>

#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/ILevelConfigHelper.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/leveldialogs/DialogSkinLoader.h"
#include "game/shell/leveldialogs/LevelCompletedDialog.h"
#include "game/shell/leveldialogs/LevelFailedDialogScript.h"
#include "game/shell/leveldialogs/NoLivesLeftDialogScript.h"
#include "game/shell/leveldialogs/PrelevelDialogScript.h"
#include "game/shell/leveldialogs/RevivalDialogScript.h"

namespace game {

namespace {

// Level numbers count from 1 and the index from 0. When the level can't be read, the result is
// default data carrying only its index, so level 12 gives index 11 and the dialogs still have a
// level to show.
LevelData ReadLevel(int levelNo) {
    if (auto read = HelperLocator::LevelConfigHelper().ReadDefaultLevel(levelNo)) {
        return *read;
    }
    LevelData data;
    data.index = levelNo - 1;
    return data;
}

// The level the older result dialogs speak of: the highest one reached.
LevelData CurrentLevel() {
    return ReadLevel(std::max(1, UserLevelDataHelper::GetMaxReachedCoreLevel()));
}

// Looks up the stored score by level number, so the result dialogs show the saved record and not
// the score of a round just played.
int BestScore(const LevelData& level) {
    return UserLevelDataHelper::GetDataOfLevel(level.LevelNo()).Score;
}

}  // namespace

// Created on first use and kept, so later calls return the same loader.
DialogSkinLoader& DialogManager::SkinLoader() {
    if (!_skinLoader) {
        _skinLoader = std::make_shared<DialogSkinLoader>();
    }
    return *_skinLoader;
}

void DialogManager::ShowPrelevelDialog(int level, Action actionToPerformOnOk, Action actionOnClose,
                                       const std::vector<InventoryItemType>& selectedInGameBoosters,
                                       bool shouldCloseDialog) {
    // Level data and stars are both read before the popup opens and for the same number, so they
    // describe one level. The boosters go in as a pointer to the caller's vector, not a copy, so
    // that vector must live for as long as the dialog reads through the pointer.
    const LevelData data = ReadLevel(level);
    const int stars = UserLevelDataHelper::GetDataOfLevel(level).StarsWon;
    PrelevelDialogScript* dialog = ShowPopup<PrelevelDialogScript>(
        "PrelevelDialog", "preleveldialog", "Prelevel", [&](PrelevelDialogScript& d) {
            d.ArrangePopup(data, stars, level, std::move(actionToPerformOnOk), std::move(actionOnClose),
                           UiCamera.get(), &selectedInGameBoosters, shouldCloseDialog);
        });
    (void)dialog;
}

void DialogManager::ShowLevelCompletedDialog(Action onOK, Action onCancelButtonClicked) {
    const LevelData level = CurrentLevel();
    ShowPopup<LevelCompletedDialog>("LevelCompletedDialog", "levelwon", "LevelCompleted",
                                    [&](LevelCompletedDialog& d) {
                                        // Score is set before ArrangePopup, so it is already in
                                        // place when the dialog is arranged.
                                        d.Score = BestScore(level);
                                        d.ArrangePopup(level, "Level Won!", UiCamera.get(), std::move(onOK),
                                                       std::move(onCancelButtonClicked), true, 1, 2);
                                    });
    // The popup's result isn't checked, so the sound plays whether or not a dialog was made.
    AudioManager::PlayStinger(Stingers::StingerLevelComplete, false);
}

void DialogManager::ShowLevelFailedDialog() {
    const LevelData level = CurrentLevel();
    ShowPopup<LevelFailedDialogScript>(
        "LevelFailedDialog", "levelfailed", "LevelFailed", [&](LevelFailedDialogScript& d) {
            d.Score = BestScore(level);
            // Both actions are null: this opener takes none from its caller, so the dialog has
            // nothing to report back.
            d.ArrangePopup(level, "Level Failed!", UiCamera.get(), nullptr, nullptr);
        });
    AudioManager::PlayStinger(Stingers::StingerLevelFailed, false);
}

void DialogManager::ShowRevivalDialog(std::function<void(int)> postButtonClicked,
                                      Action onCancelButtonClicked) {
    // Two callbacks report through the same function, the buy event and the popup's own action, so
    // it is shared instead of moved into one of them. The test in report lets a caller pass an
    // empty function.
    auto post = std::make_shared<std::function<void(int)>>(std::move(postButtonClicked));
    auto report = [post](int kind) {
        if (*post) {
            (*post)(kind);
        }
    };
    ShowPopup<RevivalDialogScript>(
        "RevivalDialog", "revival", "Rate",
        [&](RevivalDialogScript& d) {
            d.ArrangePopup(UiCamera.get());
            d.OnRevivalBuyButtonClickedEvents.Subscribe(report);
        },
        [report] { report(2); }, std::move(onCancelButtonClicked));
}

void DialogManager::ShowNoMoreLives() {
    ShowNoMoreLives(nullptr);
}

// ShowOnce with its own guard governs the opening, and afterClose is handed to it rather than to
// the popup, whose own action is the purchase below.
void DialogManager::ShowNoMoreLives(Action afterClose) {
    engine::Ref<DialogManager> self(this);
    ShowOnce(
        NoMoreLivesGuard(),
        [this, self] {
            const std::string title = TranslationHelper::Instance().GetTextValue("str123");
            return ShowPopup<NoLivesLeftDialogScript>(
                "NoLivesLeftDialog", "nolives", "NoMoreLives",
                [&](NoLivesLeftDialogScript& d) { d.Prepare(UiCamera.get(), title, "", false); },
                [self] {
                    InventoryHelper& inventory = HelperLocator::InventoryHelper();
                    const int price = NoLivesLeftDialogScript::LifePrice();
                    // Price and balance are read at the press, not at opening, so coins gained or
                    // spent meanwhile count. An exact balance is enough: at a price of 100, 100
                    // coins buy the refill and leave 0, while 99 lead to the coins notice. The
                    // coins are taken before the lives are filled.
                    if (inventory.GetInventoryItemCount(InventoryItemType::Coin) >= price) {
                        inventory.RemoveInventoryItem(InventoryItemType::Coin, price, "NoMoreLives");
                        LivesHelper::Full();
                    } else if (DialogManager* manager = self.get()) {
                        manager->ShowBuyCoinsDialog();
                    }
                });
        },
        std::move(afterClose));
}

// Uses the text-first opener, which has no once guard, so the notice isn't held back by another
// connection dialog. The translated text replaces the message, while the title still follows the
// network state.
void DialogManager::ShowBuyCoinsDialog() {
    // A notice only: nothing is credited.
    ShowNoConnectionDialog(TranslationHelper::Instance().GetTextValue("Buy Coins Demo"), nullptr);
}

}  // namespace game
