/*
 * Runs the pause window's toggles and its exits to help, leaving and replaying. The toggles keep
 * their state in the data store, and the marks are drawn from it. Each exit closes this window
 * first and then opens another dialog, whose way back creates a new pause window. For that reason
 * the dialog actions capture nothing from this object and reach the board, the level and the
 * dialogs through their managers.
 */
#include "game/level/windows/WindowPaused.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/serial/Value.h"
#include "engine/ui/Canvas.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/datastore/IDataService.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/level/board/BoardManager.h"
#include "game/level/ui/CanvasManager.h"
#include "game/level/ui/ILevelMetaDialogs.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/ui/RewardedVideo.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/ILevelConfigHelper.h"
#include "game/services/events/EventCenter.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/progress/GameRules.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

bool WindowPaused::Muted(DataStoreKey key) {
    // A value that is absent or not a boolean yields no pointer and counts as not muted.
    const engine::nrbf::Value v = Services::GetDataService().GetValue(key);
    const bool* muted = v.AsBoolean();
    return muted && *muted;
}

void WindowPaused::ReopenPauseWindow() {
    if (DialogManager* manager = DialogManager::Instance.get()) {
        // The board is looked up when the close action runs, not when the window opens, so a board
        // that has gone by then is simply skipped.
        manager->ShowPauseDialog([] {
            if (BoardManager* board = BoardManager::Instance()) {
                board->OnResumeGame();
            }
        });
    }
}

void WindowPaused::ArrangePopup(engine::Camera* uiCamera) {
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
    Init();
}

void WindowPaused::Init() {
    if (auto* mark = MusicOff.get()) {
        mark->SetActive(Muted(DataStoreKey::MuteMusic));
    }
    if (auto* mark = SoundOff.get()) {
        mark->SetActive(Muted(DataStoreKey::MuteSound));
    }
}

void WindowPaused::Toggle(engine::Ref<engine::GameObject>& mark, DataStoreKey key, void (*apply)()) {
    // The mark's visibility is taken as the present state and reversed: a visible mark means
    // muted, so the new value is false. A missing mark is treated like a hidden one and gives
    // true.
    const bool m = !(mark && mark->activeSelf());
    IDataService& store = Services::GetDataService();
    store.SetValue(key, engine::nrbf::Value(m));
    store.Save();
    // The function is handed no state, so the new value is stored and saved before it is called.
    apply();
    if (auto* off = mark.get()) {
        // The mark is set from the store and not from m, so it shows what was really kept.
        off->SetActive(Muted(key));
    }
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
}

void WindowPaused::SetMusic() {
    Toggle(MusicOff, DataStoreKey::MuteMusic, &AudioManager::ToggleMusic);
}

void WindowPaused::SetSound() {
    Toggle(SoundOff, DataStoreKey::MuteSound, &AudioManager::ToggleSound);
}

void WindowPaused::Help() {
    AudioManager::Play(AudioTag::UiClose, PlayMode::Multiple);
    CloseDialog();
    // Closing the help pages brings back a new pause window, whose close action still resumes the
    // board.
    ILevelMetaDialogs::Get().ShowHelpDialog([] { ReopenPauseWindow(); });
}

void WindowPaused::LeaveLevel() {
    AudioManager::Play(AudioTag::UiClose, PlayMode::Multiple);
    CloseDialog();
    DialogManager* manager = DialogManager::Instance.get();
    if (!manager) {
        return;
    }
    manager->ShowBackDialog(
        [] {
            // Leaving sets the stored counter back to 0, but only when the rules count the current
            // level index. Going back from the confirmation leaves it untouched.
            if (GameRules::CountsSucceedIndex(UserLevelDataHelper::GetCurrentLevelIndex())) {
                StoredPrefs::SetInt(GameRules::SucceedIndexKey, 0);
            }
            if (LevelManager* controller = LevelManager::Instance();
                controller && controller->CurrentCanvasManager) {
                controller->CurrentCanvasManager->LevelExitConfirmed();
            }
        },
        [] { ReopenPauseWindow(); });
}

void WindowPaused::RePlay() {
    AudioManager::Play(AudioTag::UiClose, PlayMode::Multiple);
    CloseDialog();
    DialogManager* manager = DialogManager::Instance.get();
    if (!manager) {
        return;
    }
    // As in LeaveLevel, the first action runs on OK and the second on going back. No life, board
    // or stored value changes before the player confirms.
    manager->ShowBackDialog(
        [] {
            // Without a life no replay is offered. The lives dialog's action leads back to the
            // pause window, from where the player can ask again.
            if (LivesHelper::GetLifeCount() <= 0) {
                if (DialogManager* dialogs = DialogManager::Instance.get()) {
                    dialogs->ShowMoreLifeDialog([] { ReopenPauseWindow(); });
                }
            } else {
                // The life is taken once, by the pre-level window's Play, as for every level start.
                BoardManager* board = BoardManager::Instance();
                LevelManager* controller = LevelManager::Instance();
                // Without a board there is no level number to read, so the result is empty and
                // takes the same path as an unreadable level.
                auto level = board
                                 ? HelperLocator::LevelConfigHelper().ReadDefaultLevel(board->CurrentLevel())
                                 : std::nullopt;
                if (level && controller) {
                    controller->OpenPrelevelPopup(*level);
                } else {
                    LogManager::Error(LogTags::LEVEL, "WindowPaused > The level cannot be read for a replay");
                    RewardedVideo::ToastInFullScreen(RewardedVideo::kLevelReadFailed);
                    // The running board has not been touched at this point, so the player can
                    // still resume it from the new pause window.
                    ReopenPauseWindow();
                }
            }
            EventCenter::BroadCast(EventType::LifeUpdate);
        },
        [] { ReopenPauseWindow(); });
}

}  // namespace game
