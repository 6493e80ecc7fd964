/*
 * Holds one flat record of progress: daily and lifetime task counters, pass and reward flags,
 * store counts and unlock flags. Fields lists the members for a visitor, handing over a name and a
 * member pointer for each, so one template can serve any code that walks the record.
 * TaskCounters.cpp takes the addresses of the Task and TaskHistory counters and changes them in
 * place. A new member must be declared and also listed in Fields, or visitors will not see it;
 * operator== picks it up without help.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/serial/Primitives.h"
#include "game/services/persistence/TaskType.h"

namespace game {

// The meta game's day-to-day progress, stored whole under "save_data" and changed in place by its
// users, who hand it back to SetSaveData afterwards.
struct SaveData {
    int DailyDay = 0;
    bool TodayEnter = false;
    // The vectors in this record start empty and nothing here sizes them, so check size() before
    // indexing a fresh record.
    std::vector<bool> FreeIsget;
    std::vector<bool> GoldIsget;
    int MaxGetCount = 0;
    int StartPassLevel = 0;
    std::vector<int> TodayTask;
    int UpdateDay = 0;
    int RandomProp = 0;
    // The daily counters, one for each task kind from brick to task. TaskCounters hands out
    // pointers to them, so a write through Daily() changes this record directly.
    int TaskBrick = 0;
    int TaskBooster = 0;
    int TaskAds = 0;
    int TaskLevel = 0;
    int TaskSkill = 0;
    int TaskTask = 0;
    // Lifetime counters come in pairs: the count, then the member ending in Level that
    // TaskCounters exposes as Step(). For brick, History() is TaskHistoryBrick and Step() is
    // TaskHistoryBrickLevel.
    int TaskHistoryBrick = 0;
    int TaskHistoryBrickLevel = 0;
    int TaskHistoryBooster = 0;
    int TaskHistoryBoosterLevel = 0;
    int TaskHistoryAds = 0;
    // The step that belongs to TaskHistoryAds. The spelling is repeated in the Fields string and
    // in TaskCounters, so a rename has to cover them together.
    int TaskHistoryAsdLevel = 0;
    int TaskHistoryLevel = 0;
    int TaskHistoryLevelLevel = 0;
    int TaskHistorySkill = 0;
    int TaskHistorySkillLevel = 0;
    int TaskHistoryTask = 0;
    int TaskHistoryTaskLevel = 0;
    // Stars have this lifetime pair but no daily counter, which is why TaskCounters leaves Daily()
    // null for them.
    int TaskHistoryStars = 0;
    int TaskHistoryStarsLevel = 0;
    std::vector<int> TaskRandom;
    std::vector<std::string> BallKey;
    std::vector<bool> WinStreakBox;
    int PassOldLevel = 0;
    int TodayTurnCount = 0;
    engine::nrbf::DateTime StoreDiamondDate;
    int ResAdsCount = 0;
    int ResDiamondCount = 0;
    int LevelGet = 0;
    bool UnlockDailyMissionLevel = false;
    bool UnlockWinStreakLevel = false;
    bool UnlockFortuneWheelLevel = false;
    bool UnlockVipLevel = false;
    bool UnlockGoldPassLevel = false;
    bool UnlockedPreGameBoosterLevel = false;
    bool UnlockBeginnerGift = false;
    bool UnlockDailyCheckInLevel = false;

    static constexpr const char* kTypeName = "SaveData";
    static constexpr bool kValueType = false;

    // Calls v once per member, in declaration order, and needs no SaveData object because member
    // pointers are passed. The visitor applies them to a record of its own.
    template <class V>
    static void Fields(V&& v) {
        // Name and pointer are matched only by hand: exchanging the pointers of two int members
        // still compiles, but puts each value under the other's name.
        v("DailyDay", &SaveData::DailyDay);
        v("TodayEnter", &SaveData::TodayEnter);
        v("FreeIsget", &SaveData::FreeIsget);
        v("GoldIsget", &SaveData::GoldIsget);
        v("MaxGetCount", &SaveData::MaxGetCount);
        v("StartPassLevel", &SaveData::StartPassLevel);
        v("TodayTask", &SaveData::TodayTask);
        v("UpdateDay", &SaveData::UpdateDay);
        v("RandomProp", &SaveData::RandomProp);
        v("TaskBrick", &SaveData::TaskBrick);
        v("TaskBooster", &SaveData::TaskBooster);
        v("TaskAds", &SaveData::TaskAds);
        v("TaskLevel", &SaveData::TaskLevel);
        v("TaskSkill", &SaveData::TaskSkill);
        v("TaskTask", &SaveData::TaskTask);
        v("TaskHistoryBrick", &SaveData::TaskHistoryBrick);
        v("TaskHistoryBrickLevel", &SaveData::TaskHistoryBrickLevel);
        v("TaskHistoryBooster", &SaveData::TaskHistoryBooster);
        v("TaskHistoryBoosterLevel", &SaveData::TaskHistoryBoosterLevel);
        v("TaskHistoryAds", &SaveData::TaskHistoryAds);
        v("TaskHistoryAsdLevel", &SaveData::TaskHistoryAsdLevel);
        v("TaskHistoryLevel", &SaveData::TaskHistoryLevel);
        v("TaskHistoryLevelLevel", &SaveData::TaskHistoryLevelLevel);
        v("TaskHistorySkill", &SaveData::TaskHistorySkill);
        v("TaskHistorySkillLevel", &SaveData::TaskHistorySkillLevel);
        v("TaskHistoryTask", &SaveData::TaskHistoryTask);
        v("TaskHistoryTaskLevel", &SaveData::TaskHistoryTaskLevel);
        v("TaskHistoryStars", &SaveData::TaskHistoryStars);
        v("TaskHistoryStarsLevel", &SaveData::TaskHistoryStarsLevel);
        v("TaskRandom", &SaveData::TaskRandom);
        v("BallKey", &SaveData::BallKey);
        v("WinStreakBox", &SaveData::WinStreakBox);
        v("PassOldLevel", &SaveData::PassOldLevel);
        v("TodayTurnCount", &SaveData::TodayTurnCount);
        v("StoreDiamondDate", &SaveData::StoreDiamondDate);
        v("ResAdsCount", &SaveData::ResAdsCount);
        v("ResDiamondCount", &SaveData::ResDiamondCount);
        v("LevelGet", &SaveData::LevelGet);
        v("UnlockDailyMissionLevel", &SaveData::UnlockDailyMissionLevel);
        v("UnlockWinStreakLevel", &SaveData::UnlockWinStreakLevel);
        v("UnlockFortuneWheelLevel", &SaveData::UnlockFortuneWheelLevel);
        v("UnlockVipLevel", &SaveData::UnlockVipLevel);
        v("UnlockGoldPassLevel", &SaveData::UnlockGoldPassLevel);
        v("UnlockedPreGameBoosterLevel", &SaveData::UnlockedPreGameBoosterLevel);
        v("UnlockBeginnerGift", &SaveData::UnlockBeginnerGift);
        v("UnlockDailyCheckInLevel", &SaveData::UnlockDailyCheckInLevel);
    }

    // Compares every member, the vectors by size and content, so two records differ as soon as one
    // counter does.
    bool operator==(const SaveData&) const = default;
};

}  // namespace game
