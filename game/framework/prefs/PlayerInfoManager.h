#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/text/DateTime.h"

namespace game {

// Small rules over the stored preferences that say whether a timed or counted offer may be shown now
// (a rewarded video, an end-of-level interstitial, the rate prompt, a daily award) and record when it
// was. Time marks are the local time's packed 64-bit form as decimal text; day counters are
// "yyyyMMdd:n". A malformed mark, counter or number reads as 0 and never throws. Main thread only.
class PlayerInfoManager {
public:
    PlayerInfoManager() = delete;

    // The device's local clock (tests set a fake one; an empty function restores the platform's).
    static void SetClock(std::function<engine::DateTime()> localNow);

    static bool CanWatchDailyAwardVideo();
    static void UpdateWatchDailyAwardVideoTime();
    static bool CanShowFullAdsAtEndGame();
    static void UpdateShowFullAdsAtEndGame();
    static void UpdateWatchReviveVideoTime();
    static int UpdateReviveByVideoNumber(int number);
    static bool CanWatchReviveVideo();
    static bool CanShowWatchVideo();
    static bool CanWatchAddLivesVideo();
    static int UpdateAddLivesByVideoNumber(int number);
    static void UpdateWatchAddLivesVideoTime();
    static int UpdateSpinLuckyWheelByVideoNumber(int number);
    static void UpdateWatchLuckyWheelVideoTime();
    static bool CanShowRateDialog();
    static void UpdateShowRateDialogTime();
    static int UpdateDailyOnlineTime(int number);
    static bool CanUpdateFacebookAvatar();
    static void UpdateLastUpdateFacebookAvatarTime();
    static bool CheckDailyBonus();
    static void UpdateCheckInTime(const std::string& lastCheckInTime);
    static void CheckInToday();
    static bool HasCheckIn(const std::string& checkData);
    static int GetTotalCheckInDays();
    static bool HasReceiveCheckInGiftBox(int gitfLevel);
    static void ReceiveCheckInGiftBox(int gitfLevel);
    static void DeleteLastMonthCheckInInfo();

    // A time mark's text for a local time, as the rules store it.
    static std::string TimeMark(const engine::DateTime& local);

private:
    static engine::DateTime Now();
    // The stored mark; one that does not parse counts as the earliest time.
    static engine::DateTime StoredTime(std::string_view key);
    static double SecondsSince(std::string_view key);
    static void StoreNow(std::string_view key);
    // Today's count before adding number; a new day starts from number. raisedToday tells whether
    // today's existing count went up.
    static int DayCounter(std::string_view key, int number, bool* raisedToday = nullptr);

    static inline float _lastLoggedTime = -1.f;
};

}  // namespace game
