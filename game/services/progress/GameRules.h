#pragma once

#include "game/services/data/GameConstants.h"
#include "game/services/persistence/SaveData.h"

namespace game {

// The rules of level play and the meta game that tie what the player may do to how far the player got,
// and the stored keys more than one screen reads. The unlock levels, prices and durations themselves are
// GameConstants'; this names what the tuning table does not. A level index is
// UserLevelDataHelper::GetCurrentLevelIndex(): the highest unlocked level's number - 1, at least 0.
class GameRules {
public:
    GameRules() = delete;

    // Daily tasks and their lifetime counters move only past this level index: from the index at which
    // the tasks open (the highest level reached is 40 or more).
    static constexpr int DailyTaskLevelIndex = GameConstants::UnlockDailyMissionLevel - 1;
    // A first clear raises the win streak, and a loss or a level left resets it, only past this index.
    static constexpr int SucceedIndexLevelIndex = 35;

    // Stored preferences of the win streak: the current streak, the streak the ladder showed last, and
    // the season's highest streak (a chest reached before a loss stays claimable).
    static constexpr const char* SucceedIndexKey = "SucceedIndex";
    static constexpr const char* OldSucceedIndexKey = "oldSucceedIndex";
    static constexpr const char* SucceedIndexBestKey = "SucceedIndexBest";

    // The won window's coin reward comes every this many levels (level numbers 10, 20, ...).
    static constexpr int LevelRewardCycle = 10;

    // One gold-pass level per this many levels passed since the season's start; the regular pass levels
    // end at PassLastRegularLevel (an extra reward can be collected from it on).
    static constexpr int PassLevelsPerStep = 5;
    static constexpr int PassLastRegularLevel = 30;
    // The pass level at a level index in a season started at `startPassLevel`, truncated toward zero
    // (below 0 before the start).
    static constexpr int PassLevel(int levelIndex, int startPassLevel) {
        return (levelIndex - startPassLevel) / PassLevelsPerStep;
    }

    static constexpr bool CountsDailyTask(int levelIndex) { return levelIndex > DailyTaskLevelIndex; }
    static constexpr bool CountsSucceedIndex(int levelIndex) { return levelIndex > SucceedIndexLevelIndex; }
    // A feature whose tuning value is `unlockLevel` shows, and its introduction is due, from this index on.
    static constexpr bool IsUnlocked(int unlockLevel, int levelIndex) { return levelIndex >= unlockLevel; }

    // Some feature reached at this index still waits for its introduction on the home screen (the
    // sign-in's flag is set by its button, the others' by the introduction).
    static bool FeatureIntroductionDue(const SaveData& sd, int levelIndex) {
        const auto due = [levelIndex](int unlockLevel, bool introduced) {
            return IsUnlocked(unlockLevel, levelIndex) && !introduced;
        };
        return due(GameConstants::UnlockDailyMissionLevel, sd.UnlockDailyMissionLevel) ||
               due(GameConstants::UnlockWinStreakLevel, sd.UnlockWinStreakLevel) ||
               due(GameConstants::UnlockFortuneWheelLevel, sd.UnlockFortuneWheelLevel) ||
               due(GameConstants::UnlockVipLevel, sd.UnlockVipLevel) ||
               due(GameConstants::UnlockGoldPassLevel, sd.UnlockGoldPassLevel) ||
               due(GameConstants::UnlockDailyCheckInLevel, sd.UnlockDailyCheckInLevel);
    }
};

}  // namespace game
