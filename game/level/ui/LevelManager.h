#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class GameImageResource;
class ObjectPool;
class ObjectPoolDicManager;
struct LevelData;

// The main scene's level controller as the board sees it: the pools, the sprite sets and the daily
// brick counter. The rest of the controller (opening levels, result routing) joins it later.
class LevelManager : public engine::Component {
public:
    static LevelManager* Instance() { return instance_; }

    engine::Ref<ObjectPoolDicManager> BlockPoolDicManager;
    engine::Ref<ObjectPoolDicManager> EffectPoolDicManager;
    engine::Ref<GameImageResource> CurrentGameImageResource;
    // The level map's nodes.
    engine::Ref<ObjectPool> MapPool;

    void Awake() override;
    void OnDestroy() override;

    // A crash effect for the selected ball skin ("BlockCrash_" + skin when the pool has one), taken
    // from the effect pool; none without a pool.
    engine::GameObject* GetBlockCrashByBallName();
    // Counts a removed brick for the daily tasks; the counters are not kept yet.
    void UpdateBlockCount() {}
    // Opens the pre-level window of the level through the dialog manager.
    void OpenPrelevelPopup(const LevelData& levelData);

private:
    static inline LevelManager* instance_ = nullptr;
};

}  // namespace game
