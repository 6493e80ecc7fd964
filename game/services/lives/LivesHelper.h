#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/text/DateTime.h"

namespace game {

class IDataPersister;
class IDataService;
class ILivesItemCounts;
struct LifeServerTimeData;

// Lives worked out from two dates kept in the inventory as Unix seconds: the moment the lives are full
// again (item Life) and the end of unlimited lives (item UnlimitedLives). One life comes back every
// Constants::TimeInSecondsForLive seconds up to Constants::GetMaxmumLives(). Nothing runs on a timer:
// every query works the count out afresh on the lives clock, the device's UTC time plus the whole-second
// difference to the server learnt at each server time. Static, main thread only.
class LivesHelper {
public:
    LivesHelper() = delete;

    static constexpr std::string_view TimeFullText = "00:00";
    // 1970-01-01 00:00:00: a life-full date at or before it means full lives, an unlimited end equal to
    // it means none.
    static const engine::DateTime MinDate;

    // Where the dates, the lives clock's record and the older unlimited-lives record live; bound at
    // start-up before anything reads a life. A null data service means the framework's (Services). Binding
    // forgets the cached record and restores the lives clock.
    static void Bind(ILivesItemCounts* inventory, IDataPersister* persister,
                     IDataService* dataService = nullptr);

    // The full-lives horizon: maximum lives times the seconds per life, as they are now.
    static int MaxWaitDurationInSecs();

    static int GetLifeCount();
    static bool IsFull();
    static bool DoesUserHaveLife();
    // Uses one life; true without using one while unlimited lives run; false with none left.
    static bool UseLive();
    static void IncreaseOne(bool shouldSave) { IncreaseLives(1, shouldSave); }
    static void IncreaseLives(int n, bool shouldSave);
    static void Full();
    static void RemoveLives();
    static void UpdateLivesDueToTime() {}
    // Seconds until the next life, rounded up; 0 only when the lives are full.
    static int TimeLeftInSecondsForNextLive();
    // "mm:ss" to the next life; "00:00" when the lives are full.
    static std::string TimeLeft();
    // Negative when the lives are full.
    static int GetLifeFullRemainingSeconds();
    static engine::DateTime GetLifeFullDate();
    static void SetLifeFullDate(engine::DateTime endDate, bool checkForMax);
    static engine::DateTime GetLifeFullMaxDate();

    // True while the period lasts (and keeps the lives full); clears a passed end.
    static bool HasUnlimitedLives();
    // Extends the period from the later of now and its current end, and fills the lives.
    static void ActivateUnlimitedLives(double durationInHours);
    static engine::DateTime GetUnlimitedLifeEndDate();
    static void SetUnlimitedEndDate(engine::DateTime endDate);
    static int GetUnlimitedLivesRemainingSeconds();
    static int UnlimitedLivesDurationInMin();
    // Total hours:mm:ss left; "00:00" when none.
    static std::string TimeLeftForUnlimitedLives();
    static void RemoveUnlimitedLives();

    // Subscribes OnServerTimeRecieved to the clock's server-time event exactly once.
    static void Init();
    static void OnServerTimeRecieved();
    static void MigrateOldUnlimitedLifeToNew();
    static std::shared_ptr<LifeServerTimeData> LifeTimeData();
    // The lives clock; an empty function restores the device's UTC time plus the stored difference.
    static void SetTimeFunction(std::function<engine::DateTime()> func);
    static engine::DateTime GetNowUtc();
    static void ActivateTenLivesAB();

private:
    static int SecondsPerLife();
};

}  // namespace game
