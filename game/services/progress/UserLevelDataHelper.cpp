/*
 * Reads and writes level records through one stored dictionary and derives the highest level, the
 * leaderboard level and the episode figures from them. Each access fetches the dictionary from the
 * store again; only the highest unlocked level is cached, in _maxReached. GetMaxReachedCoreLevel
 * fills that cache, SetDataOfLevel raises it, and a bulk update or a reset clears it. The episode
 * functions are plain arithmetic on level numbers, apart from the star count and the current
 * episode, which read the records.
 */
#include "game/services/progress/UserLevelDataHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StaticReset.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/framework/utils/UnboundHook.h"
#include "game/services/data/GameConstants.h"
#include "game/services/persistence/DataPersisterTypes.h"
#include "game/services/persistence/IDataPersister.h"

namespace game {

// Initialising this constant is what registers the reset. The reset clears the cache along with
// the bindings, so a new run starts with neither.
const bool UserLevelDataHelper::resetRegistered_ =
    engine::StaticReset::Register(ResetLayer::Services, "UserLevelDataHelper", [] {
        _maxReached.reset();
        dataService_ = nullptr;
        dataPersister_ = nullptr;
        episodeCompleted_ = nullptr;
    });
namespace {

using engine::nrbf::Dictionary;
using engine::nrbf::Value;

const engine::nrbf::Binder& B() {
    return DataPersisterTypes::Binder();
}

Value NewDictionary() {
    return Value::MakeDictionary(engine::nrbf::Type::Int32(), B().TypeOf<UserLevelData>());
}

// The stored dictionary, or null when the key is absent or holds something else (logged).
Value StoredDictionary(IDataService& store) {
    Value v = store.GetValue(DataStoreKey::UserLevelData);
    if (v.IsNull() || v.AsDictionary())
        return v;
    LogManager::Error(LogTags::PROGRESS, "Level progress holds {0}, not a dictionary; starting empty",
                      engine::nrbf::Describe(v));
    return Value();
}

// A record that cannot be read costs only itself: it is logged, and the callers carry on as if it
// were absent.
std::optional<UserLevelData> RecordOf(const Value& v) {
    auto r = B().FromValue<UserLevelData>(v);
    if (!r) {
        LogManager::Error(LogTags::PROGRESS, "Unreadable level record: {0}", r.error().message);
        return std::nullopt;
    }
    return r.value();
}

}  // namespace

IDataService& UserLevelDataHelper::Store() {
    return dataService_ ? *dataService_ : Services::GetDataService();
}

std::map<int, UserLevelData> UserLevelDataHelper::GetAllLevelsData() {
    std::map<int, UserLevelData> out;
    Value v = StoredDictionary(Store());
    if (const Dictionary* dict = v.AsDictionary()) {
        for (const auto& [key, record] : dict->entries) {
            const auto* levelNo = key.AsInt32();
            if (!levelNo)
                continue;
            if (auto data = RecordOf(record))
                out.emplace(*levelNo, *data);
        }
    }
    return out;
}

UserLevelData UserLevelDataHelper::GetDataOfLevel(int levelNo) {
    Value v = StoredDictionary(Store());
    if (v.IsNull())
        v = NewDictionary();
    Dictionary* dict = v.AsDictionary();
    if (const Value* found = dict->Find(Value(std::int32_t{levelNo}))) {
        if (auto data = RecordOf(*found))
            return *data;
    }
    // An unreadable record falls through to here just as a missing one does, and the blank record
    // takes its place in the dictionary.
    UserLevelData fresh(levelNo, 0, 0, false, levelNo == 1, false);
    dict->Set(Value(std::int32_t{levelNo}), B().ToValue(fresh));
    return fresh;
}

void UserLevelDataHelper::SetDataOfLevel(int levelNo, const UserLevelData& data, bool autoSave) {
    IDataService& store = Store();
    Value v = StoredDictionary(store);
    if (v.IsNull())
        v = NewDictionary();
    v.AsDictionary()->Set(Value(std::int32_t{levelNo}), B().ToValue(data));
    store.SetValue(DataStoreKey::UserLevelData, v);

    // The comparison needs a cached level. While the cache is empty, an unlock stores its record
    // but raises no event.
    if (_maxReached && data.IsUnLocked && data.LevelNo > *_maxReached) {
        _maxReached = data.LevelNo;
        // Unlocking level 16 compares episode 1 (level 15) with episode 2 and raises the event;
        // unlocking 17 compares 2 with 2 and does not.
        if (GetEpisodeNoByLevel(data.LevelNo - 1) < GetEpisodeNoByLevel(data.LevelNo)) {
            LogManager::Debug(LogTags::PROGRESS, "Episode completed at level {0}", data.LevelNo);
            if (episodeCompleted_) {
                episodeCompleted_();
            } else {
                UnboundHook::Report("UserLevelDataHelper::BindEpisodeCompleted");
            }
        }
    }
    if (autoSave)
        store.Save();
}

void UserLevelDataHelper::UnlockLevel(int levelNo, bool autoSave) {
    UserLevelData data = GetDataOfLevel(levelNo);
    data.IsUnLocked = true;
    SetDataOfLevel(levelNo, data, autoSave);
}

void UserLevelDataHelper::UpdateBulkLevelData(const std::map<int, UserLevelData>& levelDataDict) {
    Store().SetValue(DataStoreKey::UserLevelData, B().ToValue(levelDataDict));
    // The new records may lower the highest level as well as raise it, so it is worked out afresh
    // at the next read.
    _maxReached.reset();
}

int UserLevelDataHelper::GetMaxReachedCoreLevel() {
    if (!_maxReached) {
        // Starting at 1 makes level 1 the answer for an empty store.
        int highest = 1;
        for (const auto& [levelNo, data] : GetAllLevelsData()) {
            if (data.IsUnLocked)
                highest = std::max(highest, data.LevelNo);
        }
        _maxReached = std::min(highest, GameConstants::MaxLevel);
    }
    // SetDataOfLevel may cache a level above the maximum, so the cached value is clamped on every
    // read too.
    return std::min(*_maxReached, GameConstants::MaxLevel);
}

int UserLevelDataHelper::GetCurrentLevelIndex() {
    return std::max(0, GetMaxReachedCoreLevel() - 1);
}

int UserLevelDataHelper::GetLeaderboardLevel() {
    const int reached = GetMaxReachedCoreLevel();
    // The cheap comparison comes first for a reason: IsAllLevelsCompleted goes through
    // GetDataOfLevel, which makes a blank record when the level has none.
    if (reached == GameConstants::MaxLevel && IsAllLevelsCompleted())
        return GameConstants::MaxLevel + 1;
    return reached;
}

bool UserLevelDataHelper::IsAllLevelsCompleted() {
    return GetDataOfLevel(GameConstants::MaxLevel).IsPassed;
}

int UserLevelDataHelper::GetTryCountForLevel(LevelProgressType levelType, int levelNo) {
    if (levelType == LevelProgressType::League || !dataPersister_)
        return 0;
    auto counts = dataPersister_->GetUserLevelTryCountData();
    return counts ? counts->GetTryCountForLevel(levelNo) : 0;
}

// Sums three bands: 15 levels an episode up to level 180, 20 up to 2200 and 25 beyond. Level 181
// gives 12 + 1 = 13, and level 201 gives 12 + ceil(21 / 20) = 14.
int UserLevelDataHelper::GetEpisodeNoByLevel(int level) {
    const float l = static_cast<float>(level);
    const float first = std::ceil(std::min(l, 180.f) / 15.f);
    const float second = std::max(0.f, std::ceil((level < 2200 ? l - 180.f : 2020.f) / 20.f));
    const float third = std::max(0.f, std::ceil((l - 2200.f) / 25.f));
    return static_cast<int>(first + second + third);
}

int UserLevelDataHelper::GetStartLevelForEpsiode(int e) {
    // The first twelve episodes have 15 levels each: episode 12 starts at 166, and episode 13 at
    // 20 * 13 - 79 = 181.
    return e <= 12 ? 15 * e - 14 : 20 * e - 79;
}

int UserLevelDataHelper::GetEndLevelForEpsiode(int e) {
    return e <= 12 ? 15 * e : 20 * e - 60;
}

int UserLevelDataHelper::GetTotalStarCountForEpisode(int e) {
    // Three stars a level, for 15 or 20 levels.
    return e <= 12 ? 45 : 60;
}

int UserLevelDataHelper::GetMiddleLevelForEpisode(int e) {
    // Integer division rounds down: episode 13 gives (181 + 200) / 2 = 190.
    return (GetStartLevelForEpsiode(e) + GetEndLevelForEpsiode(e)) / 2;
}

int UserLevelDataHelper::GetUserStarCountForEpisode(int e) {
    const int start = GetStartLevelForEpsiode(e);
    const int end = GetEndLevelForEpsiode(e);
    int stars = 0;
    for (const auto& [levelNo, data] : GetAllLevelsData()) {
        if (levelNo >= start && levelNo <= end && data.IsPassed)
            stars += data.StarsWon;
    }
    return stars;
}

float UserLevelDataHelper::GetLevelProgressForEpisode(int level, int e) {
    const int start = GetStartLevelForEpsiode(e);
    if (level > GetEndLevelForEpsiode(e))
        return 1.f;
    // Level 8 in episode 1 gives (8 - 1 - 1) / 14, about 0.43. The first two levels of an episode
    // both give 0.
    if (level > start)
        return static_cast<float>(level - start - 1) / (e <= 12 ? 14.f : 19.f);
    return 0.f;
}

int UserLevelDataHelper::GetUserCurrentEpisode() {
    return GetEpisodeNoByLevel(GetMaxReachedCoreLevel());
}

}  // namespace game
