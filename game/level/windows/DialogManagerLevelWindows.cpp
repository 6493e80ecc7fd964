// The dialog manager's openers of the level windows, beside the windows they open.
#include <memory>
#include <string>
#include <utility>

#include "game/level/board/BoardManager.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/windows/WindowBack.h"
#include "game/level/windows/WindowConfirm.h"
#include "game/level/windows/WindowContinue.h"
#include "game/level/windows/WindowLose.h"
#include "game/level/windows/WindowMoreLife.h"
#include "game/level/windows/WindowPaused.h"
#include "game/level/windows/WindowStart.h"
#include "game/level/windows/WindowWin.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/ILevelConfigHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

void DialogManager::ShowStartDialog(Action onOkClicked, Action onCancelButtonClicked, int level,
                                    const LevelData& levelData, const std::vector<int>& type) {
    // The arranging lambda borrows the parameters by reference, so ShowPopup has to run it before
    // this method returns. The same holds for the other openers.
    ShowPopup<WindowStart>(
        "WindowStart", "propsus", "Start",
        [&](WindowStart& w) { w.ArrangePopup(level, levelData, UiCamera.get(), type); },
        std::move(onOkClicked), std::move(onCancelButtonClicked));
}

void DialogManager::ShowMoreLifeDialog(Action action) {
    // The action goes into the cancel place and the OK place stays empty, so it is not reported as
    // an OK.
    ShowPopup<WindowMoreLife>(
        "WindowMoreLife", "morelifeus", "MoreLife",
        [&](WindowMoreLife& w) { w.ArrangePopup(UiCamera.get()); }, nullptr, std::move(action));
}

void DialogManager::ShowBackDialog(Action Clicked, Action action) {
    ShowPopup<WindowBack>(
        "WindowBack", "backus", "Back",
        [&](WindowBack& w) {
            // A start without a life (the new player's first level) has none to lose.
            const LevelManager* level = LevelManager::Instance();
            // With no level manager the window is arranged as if a life had been used.
            w.ArrangePopup(UiCamera.get(), !level || level->LevelStartUsedLife());
        },
        std::move(Clicked), std::move(action));
}

void DialogManager::ShowContinueDialog(std::function<void(int)> OnOk, Action OnCancel) {
    // The callback lives in a shared pointer because several handlers use it after this method has
    // returned. Each copy of report keeps it alive, and an empty OnOk makes report do nothing.
    auto ok = std::make_shared<std::function<void(int)>>(std::move(OnOk));
    auto report = [ok](int kind) {
        if (*ok) {
            (*ok)(kind);
        }
    };
    ShowPopup<WindowContinue>(
        "WindowContinue", "continueus", "Continue",
        [&](WindowContinue& w) {
            w.ArrangePopup(UiCamera.get());
            // The buy event passes its own revival kind on, while the OK button always reports
            // kCoinRevive.
            w.OnRevivalBuyButtonClickedEvents.Subscribe(report);
            w.OnOKButton.Subscribe([report] { report(WindowContinue::kCoinRevive); });
        },
        [report] { report(WindowContinue::kCoinRevive); }, std::move(OnCancel));
}

void DialogManager::ShowLoseDialog(Action onOK, Action onCancelButtonClicked, int level) {
    ShowPopup<WindowLose>(
        "WindowLose", "loseus", "Lose", [&](WindowLose& w) { w.ArrangePopup(UiCamera.get(), level); },
        std::move(onOK), std::move(onCancelButtonClicked));
}

void DialogManager::ShowPauseDialog(Action afterClose) {
    // The board is paused before the popup opens; without a board the window is shown all the
    // same.
    if (BoardManager* board = BoardManager::Instance()) {
        board->OnPuaseGame();
    }
    // afterClose takes the cancel place, as in ShowMoreLifeDialog, and no OK action is given.
    ShowPopup<WindowPaused>(
        "WindowPaused", "pausedus", "Paused", [&](WindowPaused& w) { w.ArrangePopup(UiCamera.get()); },
        nullptr, std::move(afterClose));
}

void DialogManager::ShowWinnerDialog(Action onOK, Action onCancelButtonClicked, int level, int oldStarCount,
                                     int starCount, int score, bool old) {
    // level is the won level's number; the window wants its record.
    LevelData data;
    // The record is moved out of the result, which is not used again.
    if (auto read = HelperLocator::LevelConfigHelper().ReadDefaultLevel(level)) {
        data = std::move(*read);
    } else {
        // If the record cannot be read, the window still opens on a default one. Its index counts
        // from zero, so level 12 gets index 11.
        data.index = level - 1;
    }
    // Both actions are copied here, not moved: the arranging lambda reads the same variables, and
    // a move could leave it with empty ones.
    ShowPopup<WindowWin>(
        "WindowWin", "winnerus", "Winner",
        [&](WindowWin& w) {
            w.ArrangePopup(UiCamera.get(), data, oldStarCount, starCount, score, onOK, onCancelButtonClicked,
                           old);
        },
        onOK, onCancelButtonClicked);
}

void DialogManager::ShowConfirmDialog(InventoryItemType type, Action onCancelButtonClicked,
                                      Action onOKButtonClicked) {
    // This method takes the cancel action first, but ShowPopup wants OK first, so the two change
    // places in the call. Both are Action, so the compiler would not notice a mix-up.
    ShowPopup<WindowConfirm>(
        "WindowConfirm", "Confirm", "Confirm",
        [&](WindowConfirm& w) { w.ArrangePopup(UiCamera.get(), type); }, std::move(onOKButtonClicked),
        std::move(onCancelButtonClicked));
}

}  // namespace game
