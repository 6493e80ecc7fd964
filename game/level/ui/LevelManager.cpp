#include "game/level/ui/LevelManager.h"

#include "engine/core/GameObject.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/level/ui/CanvasManager.h"
#include "game/services/data/LevelData.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/pool/ObjectPoolDicManager.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

void LevelManager::Awake() {
    if (!instance_) {
        instance_ = this;
    }
}

void LevelManager::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

engine::GameObject* LevelManager::GetBlockCrashByBallName() {
    if (!EffectPoolDicManager) {
        return nullptr;
    }
    const std::string skin = BoardPlayerData::Current().selectedBallName();
    const std::string skinned = "BlockCrash_" + skin;
    if (!skin.empty() && EffectPoolDicManager->HasObject(skinned)) {
        return EffectPoolDicManager->GetObject(skinned);
    }
    return EffectPoolDicManager->GetObject("BlockCrash");
}

void LevelManager::OpenSelectedLevel(const LevelData& loadedLevel, bool, const std::string&) {
    if (BoardManager* board = BoardManager::Instance()) {
        LevelData levelData = loadedLevel;
        board->Release();
        board->Init(levelData);
    }
    SelectedInGameBoosters.clear();
}

void LevelManager::OpenPrelevelPopup(const LevelData& levelData, std::vector<int> type) {
    CurrentLevelData = levelData;
    DialogManager* dialogs = DialogManager::Instance.get();
    if (!dialogs) {
        LogManager::Error(LogTags::LEVEL, "LevelManager > no dialog manager to open level {0}",
                          levelData.LevelNo());
        return;
    }
    engine::Ref<LevelManager> self = this;
    LevelData data = levelData;
    dialogs->ShowStartDialog(
        [self, data] {
            LevelManager* manager = self.get();
            if (!manager) {
                return;
            }
            if (LivesHelper::GetLifeCount() > 0) {
                LivesHelper::UseLive();
                manager->OpenSelectedLevel(*manager->CurrentLevelData, false, "Automatic");
                return;
            }
            if (DialogManager* d = DialogManager::Instance.get()) {
                d->ShowMoreLifeDialog([self, data] {
                    if (LevelManager* m = self.get()) {
                        m->OpenPrelevelPopup(data);
                    }
                });
            }
        },
        [self] {
            if (LevelManager* manager = self.get(); manager && manager->CurrentCanvasManager) {
                manager->CurrentCanvasManager->LevelExitConfirmed();
            }
        },
        levelData.LevelNo(), levelData, type);
}

}  // namespace game
