#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/services/LevelProgressType.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/data/LevelData.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace game {

class CanvasManager;
class CBlock;
class DialogManager;
class GameImageResource;
class ObjectPool;
class ObjectPoolDicManager;

// The main scene's level controller: opens the pre-level window for a level, turns the player's
// choice into a running level (life, try count, one-time booster gifts, chosen boosters), holds the
// scene's shared references and keeps the daily-task counters the board reports into.
class LevelManager : public engine::Component {
public:
    using Action = std::function<void()>;

    static LevelManager* Instance() { return instance_; }

    // The last-played record; only ever reset.
    static inline int LastPlayedLevel = 0;
    static inline bool LastPlayedLevelWon = false;
    static inline bool LastPlayedLevelWonFirstTime = false;
    // Stars newly earned in this run, and by the last win (the play page sets both).
    static inline int TotalStarCount = 0;
    static inline int LastPlayedLevelStarsWon = 0;
    static inline LevelProgressType LastPlayedLevelType = LevelProgressType::Default;
    // The pre-level boosters chosen for the next level start.
    static inline std::vector<InventoryItemType> SelectedInGameBoosters = [] {
        std::vector<InventoryItemType> v;
        v.reserve(5);
        return v;
    }();

    // The one-time gifts of a level's first start: 3 of each kind.
    static constexpr int kGiftAmount = 3;
    static std::vector<InventoryItemType> LevelStartGifts(int levelNo);

    engine::Ref<CanvasManager> CurrentCanvasManager;
    engine::Ref<engine::Canvas> PlayUiCanvas;
    engine::Ref<DialogManager> CurrentDialogManager;
    engine::Ref<ObjectPoolDicManager> BlockPoolDicManager;
    engine::Ref<ObjectPoolDicManager> EffectPoolDicManager;
    engine::Ref<GameImageResource> CurrentGameImageResource;
    // The level map's nodes.
    engine::Ref<ObjectPool> MapPool;
    // The ball-skin grid's cells, and the skins' animated looks by name.
    engine::Ref<ObjectPool> BallPool;
    engine::Ref<ObjectPoolDicManager> BallPoolDicManager;
    // The level being offered or played; none before the first one.
    std::optional<LevelData> CurrentLevelData;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Makes the level current and opens its pre-level window; type is the three-slot selection
    // (1 = selected) the window restores, empty for none. Without a pre-level window in the game the
    // level starts as if Play had been pressed.
    void OpenPrelevelPopup(const LevelData& levelData, std::vector<int> type = {});
    // Starts the level: try count and gifts (not for league levels), the shop rows back to their pools,
    // then the play page once the scene is loaded. isReplay, openFrom and onComplete are only logged.
    void OpenSelectedLevel(const LevelData& loadedLevel, bool isReplay, const std::string& openFrom,
                           Action onComplete = nullptr);
    // Whether the running level's start took a life: not the new player's first level (or any start
    // without the pre-level window), nor a start while unlimited lives run. Leaving loses that life.
    bool LevelStartUsedLife() const { return levelStartUsedLife_; }
    void UpdateTryCountForLevel(int levelNo);
    // True when a gift was given now.
    bool GiveLevelStartBooster(int levelNo);
    engine::Routine StartWaitShow();

    // A crash effect for the selected ball skin ("BlockCrash_" + "ball-skin2".."ball-skin27"), else
    // "BlockCrash", from the effect pool; none without a pool.
    engine::GameObject* GetBlockCrashByBallName();
    static std::string BlockCrashNameFor(const std::string& ballName);

    // Daily-task counters; a claimed day's task (-1) stays claimed. The arguments play no part.
    static void UpdateWatchRewardAdsCount(bool result);
    void UpdateUsedBoosterCount(InventoryItemType inventoryItemType);
    void UpdateBlockCount(CBlock* cblock = nullptr);
    // One use of the power ball (the daily skill task).
    static void UpdateUsedSkillCount();

    static void ResetLastPlayedData();
    void CreateItemPools() {}

    // Binds what the lower layers see of level play: the reset of the last-played record, the rewarded
    // video count and whether the play page shows.
    static void BindLevelPlayHooks();

private:
    static inline LevelManager* instance_ = nullptr;
    bool lifeTakenForNextStart_ = false;
    bool levelStartUsedLife_ = false;
};

}  // namespace game
