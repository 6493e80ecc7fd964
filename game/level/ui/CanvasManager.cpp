/*
 * Switches the level scene between its main page and play page, and handles the start and the end
 * of a level around that switch. The play button reads a level's data and hands it to the level
 * manager's popup. A confirmed exit first sends a batch of sync commands if the game was not won,
 * then returns to the main page. The batch depends on the current level's kind and number, so it
 * is built before the pages change.
 */
#include "game/level/ui/CanvasManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/routine/Yield.h"
#include "engine/ui/InputField.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/BackendCaller.h"
#include "game/framework/net/CommandBuilder.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/ui/PlayPage.h"
#include "game/services/HelperLocator.h"
#include "game/services/commands/GetVersionsCommand.h"
#include "game/services/commands/SyncInventoryCommand.h"
#include "game/services/commands/SyncProgessCommand.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/ILevelConfigHelper.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/shell/version/VersionHelper.h"

namespace game {

void CanvasManager::Start() {
    if (GameDebugPanel) {
        GameDebugPanel->SetActive(false);
    }
}

void CanvasManager::Update() {
    // The keys are ignored while an input field has focus, so typing a T or an H there does not
    // toggle the panel.
    if (!GameConstants::IsDebug || !GameDebugPanel || engine::InputField::AnyFocused()) {
        return;
    }
    const engine::Input& input = engine::Input::Get();
    if (input.GetKeyDown(engine::KeyCode::T)) {
        GameDebugPanel->SetActive(true);
    } else if (input.GetKeyDown(engine::KeyCode::H)) {
        GameDebugPanel->SetActive(false);
    }
}

// The two pages are kept opposite: one is active exactly when the other is not. A missing play
// page is logged, but the main page and the music are still handled.
void CanvasManager::ShowMainPage(bool isShow) {
    if (CurrentMainPage) {
        CurrentMainPage->SetActive(isShow);
    }
    if (!CurrentPlayPage) {
        LogManager::Error(LogTags::LEVEL, "CanvasManager > No play page in the scene");
    } else {
        // The play page is activated before EnterPlayPage runs on it. When leaving, it is already
        // inactive by the time LeavePlayPage is called.
        CurrentPlayPage->gameObject()->SetActive(!isShow);
        if (CurrentPlayPage->LevelHud) {
            CurrentPlayPage->LevelHud->SetActive(!isShow);
        }
        if (isShow) {
            CurrentPlayPage->LeavePlayPage();
        } else {
            CurrentPlayPage->EnterPlayPage();
        }
    }
    AudioManager::PlaySong();
}

void CanvasManager::LevelExitConfirmed(bool isGameWon) {
    // Only an exit without a win sends the batch from here.
    if (!isGameWon) {
        SendEndGameCommands();
    }
    ShowMainPage(true);
}

// Without a current level this still returns a batch, treating the level as a default one with
// number 0. The progress command is therefore included in that case.
std::shared_ptr<CommandList> CanvasManager::CreateEndGameCommands() {
    LevelManager* level = LevelManager::Instance();
    const LevelData* current = level && level->CurrentLevelData ? &*level->CurrentLevelData : nullptr;
    if (!current) {
        LogManager::Warning(LogTags::LEVEL,
                            "CanvasManager > No current level; the exit batch counts a default level");
    }
    const bool league = current && current->IsLeagueLevel();
    const LevelProgressType kind = league ? LevelProgressType::League : LevelProgressType::Default;
    const int levelNo = current ? current->LevelNo() : 0;

    auto list = CommandBuilder::CreateCollection();
    // League levels leave out the default progress sync; inventory and version commands are each
    // added only when their helper asks for them.
    if (!league) {
        list->Emplace<SyncProgessCommand>(true, SyncProgessCommand::kType);
    }
    if (InventoryHelper::SouldSyncInventory(kind)) {
        list->Emplace<SyncInventoryCommand>();
    }
    if (VersionHelper::ShouldAskForVersion(static_cast<int>(kind), levelNo)) {
        list->Emplace<GetVersionsCommand>();
    }
    return list;
}

void CanvasManager::SendEndGameCommands() {
    BackendCaller::DoCallAsync(
        CreateEndGameCommands(),
        [](BackendCallResult result, std::shared_ptr<CommandReplies> replies) {
            // Anything but success is dropped: the unsynced marks stay for the next batch.
            if (result == BackendCallResult::SUCCESS && replies) {
                replies->ConsumeReplies();
            }
        },
        true, false, false, LifeTime::App);
}

void CanvasManager::OnPlayLevelButtonPressed() {
    LevelManager* level = LevelManager::Instance();
    if (!level) {
        LogManager::Error(LogTags::LEVEL,
                          "CanvasManager > No level controller; the play button does nothing");
        return;
    }
    // Past the last level (all cleared) the highest core level opens again.
    const int levelNo = std::min(UserLevelDataHelper::GetLeaderboardLevel(), GameConstants::MaxLevel);
    auto data = HelperLocator::LevelConfigHelper().ReadDefaultLevel(levelNo);
    // An unreadable level is logged and the popup stays closed, so data is dereferenced only when
    // it holds a value.
    if (!data) {
        LogManager::Error(LogTags::LEVEL, "CanvasManager > Level {0} cannot be read", levelNo);
        return;
    }
    level->OpenPrelevelPopup(*data);
}

engine::Routine CanvasManager::ShowGameLost() {
    co_yield engine::WaitForSeconds{0.1f};
}

}  // namespace game
