#pragma once

#include <functional>
#include <map>
#include <optional>

#include "game/services/LevelProgressType.h"
#include "game/services/persistence/UserLevelData.h"

namespace game {

class IDataService;
class IDataPersister;

// What the player has done with each level, kept in the framework store under
// DataStoreKey::UserLevelData as one dictionary from level number to UserLevelData, and what follows
// from it: the highest level reached (at most 200), the leaderboard level (201 once level 200 is
// passed) and the map episodes. Static, main thread only.
class UserLevelDataHelper {
public:
    UserLevelDataHelper() = delete;

    static std::map<int, UserLevelData> GetAllLevelsData();
    // The level's record; a level without one gets a new record (unlocked only for level 1) added to
    // the stored dictionary, without marking the store dirty.
    static UserLevelData GetDataOfLevel(int levelNo);
    static void SetDataOfLevel(int levelNo, const UserLevelData& data, bool autoSave);
    static void UnlockLevel(int levelNo, bool autoSave);
    // Replaces the whole dictionary (the progress sync's reply) without marking the store dirty.
    static void UpdateBulkLevelData(const std::map<int, UserLevelData>& levelDataDict);

    static int GetMaxReachedCoreLevel();
    static int GetMaxReachedLevelWithLeague() { return GetMaxReachedCoreLevel(); }
    static int GetCurrentLevelIndex();
    static int GetLeaderboardLevel();
    static bool IsMaxReachedLevel(int level) { return level == GetMaxReachedCoreLevel(); }
    static bool IsAllLevelsCompleted();
    static int GetTryCountForLevel(LevelProgressType levelType, int levelNo);

    static int GetEpisodeNoByLevel(int maxLevel);
    static int GetStartLevelForEpsiode(int episode);
    static int GetEndLevelForEpsiode(int episode);
    static int GetTotalStarCountForEpisode(int episode);
    static int GetMiddleLevelForEpisode(int episode);
    static int GetUserStarCountForEpisode(int episode);
    static float GetLevelProgressForEpisode(int level, int episode);
    static int GetUserCurrentEpisode();

    // Where the records and try counts live: the framework store (Services) and the main save file.
    // Bound at start-up; tests bind their own. Null falls back to the framework's store and leaves the
    // try counts at 0.
    static void BindDataService(IDataService* service) { dataService_ = service; }
    static void BindDataPersister(IDataPersister* persister) { dataPersister_ = persister; }
    // Raised when an unlock crosses into a new map episode; start-up binds the game-wide event
    // (NotificationCenter::TriggerEpisodeCompleted) here.
    static void BindEpisodeCompleted(std::function<void()> handler) {
        episodeCompleted_ = std::move(handler);
    }
    // Forgets the cached highest level (a new run, or a test).
    static void ResetCache() { _maxReached.reset(); }

private:
    static IDataService& Store();

    static inline std::optional<int> _maxReached;
    static inline IDataService* dataService_ = nullptr;
    static inline IDataPersister* dataPersister_ = nullptr;
    static inline std::function<void()> episodeCompleted_;
    static const bool resetRegistered_;
};

}  // namespace game
