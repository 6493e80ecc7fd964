#include "game/level/ui/LevelManager.h"

#include "engine/core/GameObject.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/services/pool/ObjectPoolDicManager.h"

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

}  // namespace game
