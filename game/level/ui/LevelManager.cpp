#include "game/level/ui/LevelManager.h"

#include "engine/core/GameObject.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/services/data/LevelData.h"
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

void LevelManager::OpenPrelevelPopup(const LevelData& levelData) {
    DialogManager* dialogs = DialogManager::Instance.get();
    if (!dialogs) {
        LogManager::Error(LogTags::LEVEL, "LevelManager > no dialog manager to open level {0}",
                          levelData.index + 1);
        return;
    }
    dialogs->ShowStartDialog(nullptr, nullptr, levelData.index + 1, levelData, 0);
}

}  // namespace game
