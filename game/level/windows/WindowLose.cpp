/*
 * Shows the result of a lost level, pays the consolation coins and restarts the level on request.
 * Init fills the texts and the progress bar and sets the coin amount that GetProp later pays, so
 * it has to run before the buttons are used. Retry reads the level first, then spends a life, then
 * rebuilds the board; without a life it hands over to the lives dialog.
 */
#include "game/level/windows/WindowLose.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/level/board/BoardManager.h"
#include "game/level/ui/CanvasManager.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/ui/PlayPage.h"
#include "game/level/ui/RewardedVideo.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/ILevelConfigHelper.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/DataPersister.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

void WindowLose::ArrangePopup(engine::Camera* uiCamera, int level) {
    Init(level);
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
}

void WindowLose::Init(int level) {
    // BallName is static and outlives the window, so it is emptied here.
    DataPersister::BallName.clear();
    sd = HelperLocator::GetIDataPersister().GetSaveData();
    Level = level;
    DiamondCount = kConsolationCoins;
    if (auto* text = DiamondText.get()) {
        text->setText(std::to_string(DiamondCount));
    }
    if (auto* title = Title.get()) {
        title->setText(TranslationHelper::Instance().GetTextValueWithParams("strLevelNo", level));
    }
    // Progress comes from the player's current level index, not from the level shown in the title.
    // Index 37 gives "7/10" and a bar filled to 0.7; index 40 starts again at "0/10".
    const int p = UserLevelDataHelper::GetCurrentLevelIndex() % 10;
    if (auto* text = ProgressText.get()) {
        text->setText(std::to_string(p) + "/10");
    }
    if (auto* bar = Progress.get()) {
        bar->setFillAmount(static_cast<float>(p) * 0.1f);
    }
    LogManager::Debug(LogTags::LEVEL, "WindowLose > Level {0}", level);
}

void WindowLose::GetProp() {
    // One grant per window: a second press would pay again.
    if (propTaken_) {
        return;
    }
    // Set before the dialog and the grant, so a press that comes in during either already finds
    // the coins taken.
    propTaken_ = true;
    if (DialogManager* manager = DialogManager::Instance.get()) {
        manager->ShowGetProp(InventoryItemType::Coin, DiamondCount);
    }
    // The coins are added even when there is no dialog manager to show them.
    HelperLocator::InventoryHelper().AddInventoryItem(InventoryItemType::Coin, DiamondCount, "");
    if (auto* button = GetPropBtn.get()) {
        button->SetActive(false);
    }
}

void WindowLose::Retry() {
    // The level is read before anything is spent or released: an unreadable file keeps the ended
    // board, the window and the life, and says so.
    auto level = HelperLocator::LevelConfigHelper().ReadDefaultLevel(Level);
    if (!level) {
        LogManager::Error(LogTags::LEVEL, "WindowLose > Level {0} cannot be read; no retry", Level);
        RewardedVideo::ToastInFullScreen(RewardedVideo::kLevelReadFailed);
        return;
    }
    // UseLive both asks and spends: true means the life has been taken, false leads to the lives
    // dialog below.
    if (LivesHelper::UseLive()) {
        if (BoardManager* board = BoardManager::Instance()) {
            // The ended board is released before Init builds the level again from the data just
            // read.
            board->Release();
            board->Init(*level);
            // The lose window ended the try's report; the retry is a new try with its own.
            if (LevelManager* controller = LevelManager::Instance();
                controller && controller->CurrentCanvasManager &&
                controller->CurrentCanvasManager->CurrentPlayPage) {
                controller->CurrentCanvasManager->CurrentPlayPage->StartStageEvent(*level);
            }
        }
        CloseDialog();
        return;
    }
    // This window closes before the lives dialog opens. No follow-up action is passed, so nothing
    // here resumes the retry once lives have been gained.
    CloseDialog();
    if (DialogManager* manager = DialogManager::Instance.get()) {
        manager->ShowMoreLifeDialog(nullptr);
    }
}

int WindowLose::GetInventoryItemCount(InventoryItemType inventoryItem) {
    // The local object keeps the inventory alive while the iterator points into it. An item that
    // is not listed counts as 0.
    const auto inventory = HelperLocator::GetIDataPersister().GetInventory();
    auto it = inventory.find(inventoryItem);
    return it == inventory.end() ? 0 : it->second;
}

}  // namespace game
