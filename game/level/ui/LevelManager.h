#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/data/LevelData.h"
#include "game/services/inventory/InventoryItemType.h"

namespace engine {
class GameObject;
}

namespace game {

class CanvasManager;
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
    // The pre-level boosters chosen for the next level start; the board takes them.
    static inline std::vector<InventoryItemType> SelectedInGameBoosters;
    engine::Ref<CanvasManager> CurrentCanvasManager;
    // The level being offered or played; none before the first one.
    std::optional<LevelData> CurrentLevelData;

    void Awake() override;
    void OnDestroy() override;

    // A crash effect for the selected ball skin ("BlockCrash_" + skin when the pool has one), taken
    // from the effect pool; none without a pool.
    engine::GameObject* GetBlockCrashByBallName();
    // Counts a removed brick for the daily tasks; the counters are not kept yet.
    void UpdateBlockCount() {}

    // Makes the level current and opens its pre-level window; a three-entry slot selection (1 =
    // selected) is restored by the window, an empty one selects nothing. Play uses a life; cancel
    // leaves for the home page.
    void OpenPrelevelPopup(const LevelData& levelData, std::vector<int> type = {});
    // Builds the level on the board with the chosen boosters, then forgets the choice.
    void OpenSelectedLevel(const LevelData& loadedLevel, bool isReplay, const std::string& openFrom);

private:
    static inline LevelManager* instance_ = nullptr;
};

}  // namespace game
