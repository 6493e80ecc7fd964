/*
 * Takes a chosen level from the offer to the running play page. A start through the pre-level
 * window first pays a life, while a new player's start goes directly to OpenSelectedLevel; both
 * then meet there for the try count, the gifts and a routine that waits for the scene before
 * showing the play page. CurrentLevelData carries the level across these steps, and the play page
 * reads it when it builds the board, so it has to be set before the page is shown. The other
 * functions pick crash effects and pass daily-task counts and hooks to other layers.
 */
#include "game/level/ui/LevelManager.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/routine/Yield.h"
#include "engine/screen/Screen.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/levelplay/LevelPlayHooks.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/level/boosters/BoosterManagerUi.h"
#include "game/level/ui/CanvasManager.h"
#include "game/level/ui/PlayPage.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/data/ILevelConfigHelper.h"
#include "game/services/events/EventCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/levelplay/LevelPlayServices.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/DataPersisterTypes.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/persistence/UserLevelTryCountData.h"
#include "game/services/pool/ObjectPoolDicManager.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/DailyRollover.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/scenes/SceneLoading.h"

namespace game {

namespace {

// Reads the map from level number to "gift already given". Both a missing value and an unreadable
// one come back as an empty map, so callers need no error path, but with an empty map every gift
// level counts as not yet served.
std::map<int, bool> ReadGiftTable() {
    const engine::nrbf::Value stored = Services::GetDataService().GetValue(DataStoreKey::BoosterGifts);
    if (stored.IsNull()) {
        return {};
    }
    auto table = DataPersisterTypes::Binder().FromValue<std::map<int, bool>>(stored);
    if (!table) {
        LogManager::Error(LogTags::LEVEL,
                          "LevelManager > The booster gift table is unreadable ({0}); starting empty",
                          table.error().message);
        return {};
    }
    return table.value();
}

}  // namespace

// The first manager to wake keeps the static instance; a second one leaves it alone but still
// applies the application, screen and input settings.
void LevelManager::Awake() {
    if (!instance_) {
        instance_ = this;
    }
    engine::Application::Get().targetFrameRate = 60;
    engine::Screen::Get().orientation = engine::ScreenOrientation::Portrait;
    engine::Input::Get().setMultiTouchEnabled(false);
}

// Acts for a newcomer and leaves everyone else on the page they are on. It bypasses
// OpenPrelevelPopup, so lifeTakenForNextStart_ stays false and the start counts as free.
void LevelManager::Start() {
    SessionDataHelper& session = HelperLocator::SessionDataHelper();
    if (!session.NewComer) {
        return;
    }
    // A new player goes straight into level 1: no pre-level window, no life used.
    auto level = HelperLocator::LevelConfigHelper().ReadDefaultLevel(1);
    if (!level) {
        LogManager::Error(LogTags::LEVEL, "LevelManager > Level 1 cannot be read for a new player");
        return;
    }
    CurrentLevelData = *level;
    OpenSelectedLevel(*level, false, "Automatic");
}

// Clears the pointer when it is this object's own, so destroying a duplicate does not take the
// live manager away from its callers.
void LevelManager::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

// The callbacks run after this call has returned, so they hold a Ref that they test and a copy of
// the level, not the caller's reference.
void LevelManager::OpenPrelevelPopup(const LevelData& levelData, std::vector<int> type) {
    CurrentLevelData = levelData;
    engine::Ref<LevelManager> self = this;
    const LevelData level = levelData;
    auto onOk = [self, level] {
        if (!self) {
            return;
        }
        if (const int lives = LivesHelper::GetLifeCount(); lives > 0) {
            LivesHelper::UseLive();
            // Compares the count before and after the charge: 5 to 4 marks the start as paid,
            // while 5 to 5, as under unlimited lives, leaves it marked as free.
            self->lifeTakenForNextStart_ = LivesHelper::GetLifeCount() < lives;
            // The level current at the moment of the press wins; the captured copy serves when
            // none is set.
            self->OpenSelectedLevel(self->CurrentLevelData.value_or(level), false, "Automatic");
            return;
        }
        DialogManager* dialogs =
            self->CurrentDialogManager ? self->CurrentDialogManager.get() : DialogManager::Instance.get();
        if (!dialogs) {
            LogManager::Warning(LogTags::LIFE,
                                "LevelManager > No life left and no dialog manager; level not started");
            return;
        }
        // Returns to the pre-level window instead of starting directly, so the life check runs
        // again. The slot selection is not passed on, and the reopened window has none to restore.
        dialogs->ShowMoreLifeDialog([self, level] {
            if (self) {
                self->OpenPrelevelPopup(level);
            }
        });
    };
    // Backing out goes home with isGameWon false, so the exit batch is sent.
    auto onCancel = [self] {
        if (self && self->CurrentCanvasManager) {
            self->CurrentCanvasManager->LevelExitConfirmed();
        }
    };
    DialogManager* dialogs =
        CurrentDialogManager ? CurrentDialogManager.get() : DialogManager::Instance.get();
    // The count tells whether ShowStartDialog did anything: 1 before and 2 after means a window is
    // open or queued, while 1 and 1 means nothing came and the level must start without it.
    const int before = dialogs ? dialogs->OpenOrQueuedPopups() : 0;
    if (dialogs) {
        dialogs->ShowStartDialog(onOk, onCancel, levelData.LevelNo(), levelData, type);
    }
    if (!dialogs || dialogs->OpenOrQueuedPopups() == before) {
        LogManager::Warning(LogTags::LEVEL,
                            "LevelManager > No pre-level window for level {0}; starting it at once",
                            levelData.LevelNo());
        // Runs the same handler as the Play button, so a start without the window still needs and
        // uses a life.
        onOk();
    }
}

void LevelManager::OpenSelectedLevel(const LevelData& loadedLevel, bool isReplay, const std::string& openFrom,
                                     Action) {
    CurrentLevelData = loadedLevel;
    // Hands the mark over and resets it in one step. Without the reset, a later start that skips
    // the pre-level window would inherit the earlier start's paid life.
    levelStartUsedLife_ = std::exchange(lifeTakenForNextStart_, false);
    if (!loadedLevel.IsLeagueLevel()) {
        UpdateTryCountForLevel(loadedLevel.LevelNo());
        GiveLevelStartBooster(loadedLevel.LevelNo());
    }
    EventCenter::BroadCast(EventType::Recycle);
    LogManager::Debug(LogTags::MAP, "MapManager > Open Selected Level:{0} IsReplay:{1} OpenFrom:{2}",
                      loadedLevel.LevelNo(), isReplay, openFrom);
    // The page is shown from a routine because a level can be opened while the scene is still
    // loading, as Start may do for a new player.
    StartCoroutine(StartWaitShow(), "StartWaitShow");
    // Boosters the board did not place (the page was not entered yet) are still taken once.
    for (InventoryItemType booster : SelectedInGameBoosters) {
        HelperLocator::InventoryHelper().BoosterUsed(booster, true);
    }
    // The list is static and outlives this start; left filled, it would charge the same boosters
    // again at the next one.
    SelectedInGameBoosters.clear();
}

// Looks at the loaded flag once per frame, then shows the play page, which builds the level from
// CurrentLevelData.
engine::Routine LevelManager::StartWaitShow() {
    while (!SceneLoading::SceneLoaded) {
        co_yield engine::WaitForEndOfFrame{};
    }
    if (CurrentCanvasManager) {
        CurrentCanvasManager->ShowMainPage(false);
    } else {
        LogManager::Error(LogTags::LEVEL, "LevelManager > No canvas manager; the play page cannot be shown");
    }
}

void LevelManager::UpdateTryCountForLevel(int levelNo) {
    // Tries count for the furthest level reached; replaying an earlier level leaves the record
    // untouched.
    if (levelNo != UserLevelDataHelper::GetMaxReachedCoreLevel()) {
        return;
    }
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    auto tries = persister.GetUserLevelTryCountData();
    if (!tries) {
        // The first counted try may find no record yet, so an empty one is created and then stored
        // below.
        tries = std::make_shared<UserLevelTryCountData>();
    }
    const int count = tries->IncrementTryCountForLevel(levelNo);
    persister.SetUserLevelTryCountData(tries, true);
    LogManager::Debug(LogTags::LEVEL, " LevelManager > Update Try Count for Level: {0} to {1}", levelNo,
                      count);
}

// Kinds handed out at a level's first start. Level 11 lists three kinds, so with kGiftAmount of 3
// it gives nine boosters; a level not listed gives none.
std::vector<InventoryItemType> LevelManager::LevelStartGifts(int levelNo) {
    using T = InventoryItemType;
    switch (levelNo) {
        case 10:
            return {T::Thunder};
        case 11:
            return {T::Timer, T::Puzzle, T::Tnt};
        case 15:
            return {T::Hammer};
        case 20:
            return {T::DoubleBall};
        case 25:
            return {T::LaserBall};
        default:
            return {};
    }
}

// Gives a level's gifts once, guarded by the stored table. An entry that is present but false
// counts as not given, and a level without gifts returns before anything is written.
bool LevelManager::GiveLevelStartBooster(int levelNo) {
    std::map<int, bool> table = ReadGiftTable();
    if (auto it = table.find(levelNo); it != table.end() && it->second) {
        return false;
    }
    const std::vector<InventoryItemType> gifts = LevelStartGifts(levelNo);
    if (gifts.empty()) {
        return false;
    }
    for (InventoryItemType type : gifts) {
        HelperLocator::InventoryHelper().BoosterBought(type, kGiftAmount);
    }
    // The mark goes in after the boosters and is saved at once, so the next start of this level,
    // even in a later run, finds it and stops above.
    table[levelNo] = true;
    IDataService& store = Services::GetDataService();
    store.SetValue(DataStoreKey::BoosterGifts, DataPersisterTypes::Binder().ToValue(table));
    store.Save();
    return true;
}

// "ball-skin7" leaves the digits "7", which lie in 2 to 27, and gives "BlockCrash_ball-skin7".
// "ball-skin1", "ball-skin07" and "ball-skin28" all give the plain "BlockCrash". The size test
// ensures there is a first digit to look at, and the two-digit limit keeps std::stoi from
// overflowing.
std::string LevelManager::BlockCrashNameFor(const std::string& ballName) {
    constexpr std::string_view prefix = "ball-skin";
    if (ballName.size() > prefix.size() && ballName.compare(0, prefix.size(), prefix) == 0) {
        const std::string digits = ballName.substr(prefix.size());
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
            digits.size() <= 2 && digits[0] != '0') {
            const int n = std::stoi(digits);
            if (n >= 2 && n <= 27) {
                return "BlockCrash_" + ballName;
            }
        }
    }
    return "BlockCrash";
}

engine::GameObject* LevelManager::GetBlockCrashByBallName() {
    if (!EffectPoolDicManager) {
        return nullptr;
    }
    const std::string name = BlockCrashNameFor(BoardPlayerData::Current().selectedBallName());
    // A pool without the skin's own crash (a scene built without it) falls back to the plain one.
    if (name != "BlockCrash" && !EffectPoolDicManager->HasObject(name)) {
        LogManager::Warning(LogTags::LEVEL,
                            "LevelManager > No {0} in the effect pool; the plain crash stands in", name);
        return EffectPoolDicManager->GetObject("BlockCrash");
    }
    return EffectPoolDicManager->GetObject(name);
}

void LevelManager::UpdateUsedSkillCount() {
    DailyRollover::CountDailyTask(TaskType::skill);
}

// The result gates the count: a video that reports false adds nothing to the daily task.
void LevelManager::UpdateWatchRewardAdsCount(bool result) {
    if (result) {
        DailyRollover::CountDailyTask(TaskType::ads);
    }
}

void LevelManager::UpdateUsedBoosterCount(InventoryItemType) {
    DailyRollover::CountDailyTask(TaskType::booster);
}

void LevelManager::UpdateBlockCount(CBlock*) {
    DailyRollover::CountDailyTask(TaskType::brick);
}

// TotalStarCount is left out on purpose of its meaning: it adds up over the whole run, while these
// fields describe one level.
void LevelManager::ResetLastPlayedData() {
    LastPlayedLevel = 0;
    LastPlayedLevelWon = false;
    LastPlayedLevelWonFirstTime = false;
    LastPlayedLevelStarsWon = 0;
    LastPlayedLevelType = LevelProgressType::Default;
}

// Lower layers call up through these hooks without including level play. The bound functions are
// static or free of captures, so they do not depend on the manager that was alive at binding time.
void LevelManager::BindLevelPlayHooks() {
    LevelPlayServices::BindIsBoosterLocked(&BoosterManagerUi::IsBoosterLocked);
    LevelPlayServices::BindResetLastPlayedData(&LevelManager::ResetLastPlayedData);
    LevelPlayHooks::BindUpdateWatchRewardAdsCount(&LevelManager::UpdateWatchRewardAdsCount);
    // Looks the instance up at every call, so the answer follows scene changes; with no manager,
    // canvas manager or play page it is simply "not shown".
    LevelPlayHooks::BindPlayPageShown([] {
        LevelManager* level = Instance();
        if (!level || !level->CurrentCanvasManager || !level->CurrentCanvasManager->CurrentPlayPage) {
            return false;
        }
        return level->CurrentCanvasManager->CurrentPlayPage->gameObject()->activeSelf();
    });
}

}  // namespace game
