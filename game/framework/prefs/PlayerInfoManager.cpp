/*
 * Gates timed and counted offers by comparing stored marks and day counters with the local clock.
 * A Can method answers whether the offer is open, and the matching Update method must be called
 * once it was used, or the gate never closes. Time marks go through StoreNow and SecondsSince,
 * daily counts through DayCounter, and check-ins through one key per day. Some questions also
 * write: CanShowWatchVideo moves a failure count, CheckDailyBonus may zero the streak, and reading
 * a day counter rewrites it.
 */
#include "game/framework/prefs/PlayerInfoManager.h"

#include <charconv>
#include <utility>

#include "engine/core/StaticReset.h"
#include "game/framework/Constants.h"
#include "game/framework/log/LogConsole.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/framework/prefs/PlayerPrefsEncrypt.h"
#include "game/framework/prefs/PlayerPrefsKey.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/framework/utils/ResetLayer.h"

namespace game {

using engine::DateTime;
using Key = PlayerPrefsKey;

namespace {

// A function-local static is built on first use, so it exists even if it is needed during static
// initialisation. An empty function means the platform's clock.
std::function<DateTime()>& Clock() {
    static std::function<DateTime()> clock;
    return clock;
}

// What the plug-in bridge says, or the answers of a platform without the plug-in when none exists.
bool RewardedVideoLoaded() {
    // The answers for a missing bridge differ on purpose of the platform: a rewarded video counts
    // as loaded, while the other three questions get false. CanShowWatchVideo then never reaches
    // its interstitial branch.
    VellGameSDK* sdk = VellGameSDK::Instance();
    return sdk == nullptr || sdk->IsRewardedVideoLoaded();
}
bool InterstitialLoaded() {
    VellGameSDK* sdk = VellGameSDK::Instance();
    return sdk != nullptr && sdk->IsInterstitialLoaded();
}
bool PayUser() {
    VellGameSDK* sdk = VellGameSDK::Instance();
    return sdk != nullptr && sdk->IsPayUser();
}
bool RatedAlready() {
    VellGameSDK* sdk = VellGameSDK::Instance();
    return sdk != nullptr && sdk->IsRateUs();
}

// The whole text must be a number: "12x", an empty text and a value too large for 64 bits all give
// 0.
int64_t ParseLong(std::string_view text) {
    int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() ? value : 0;
}

std::string Joined(std::string_view prefix, const std::string& rest) {
    return std::string(prefix) + rest;
}

}  // namespace

void PlayerInfoManager::SetClock(std::function<DateTime()> localNow) {
    Clock() = std::move(localNow);
}

DateTime PlayerInfoManager::Now() {
    return Clock() ? Clock()() : DateTime::Now();
}

// The kind is forced to Local before packing, whatever kind the given time carries.
std::string PlayerInfoManager::TimeMark(const DateTime& local) {
    return std::to_string(local.WithKind(engine::DateTimeKind::Local).ToBinary());
}

void PlayerInfoManager::StoreNow(std::string_view key) {
    PlayerPrefsEncrypt::SetString(key, TimeMark(Now()));
}

// A missing or unparsable mark becomes 0 and a value that FromBinary rejects by throwing ends in
// the catch, so the gates see a very old time and their waits count as over.
DateTime PlayerInfoManager::StoredTime(std::string_view key) {
    try {
        return DateTime::FromBinary(ParseLong(PlayerPrefsEncrypt::GetString(key)));
    } catch (const std::exception&) {
        return DateTime();
    }
}

// Negative if the clock was set back behind the mark; the waits that test for more than an
// interval then stay closed until the clock catches up.
double PlayerInfoManager::SecondsSince(std::string_view key) {
    return (Now() - StoredTime(key)).TotalSeconds();
}

// Passing 0 reads the count without raising it. With "20240501:4" stored and that day still
// running, number 1 stores "20240501:5" and returns 4, the count before the change.
int PlayerInfoManager::DayCounter(std::string_view key, int number, bool* raisedToday) {
    const std::string today = Now().ToString("yyyyMMdd");
    if (PlayerPrefsEncrypt::HasKey(key)) {
        const std::string text = PlayerPrefsEncrypt::GetString(key);
        const auto colon = text.find(':');
        if (colon == std::string::npos) {
            return 0;
        }
        if (text.substr(0, colon) == today) {
            std::string_view rest(text);
            rest.remove_prefix(colon + 1);
            // Anything after a second colon is ignored and lost on the rewrite: "20240501:4:9"
            // counts as 4.
            if (const auto next = rest.find(':'); next != std::string_view::npos) {
                rest = rest.substr(0, next);
            }
            const int count = static_cast<int>(ParseLong(rest));
            if (raisedToday != nullptr) {
                *raisedToday = number != 0;
            }
            PlayerPrefsEncrypt::SetString(key, today + ":" + std::to_string(count + number));
            return count;
        }
    }
    // Reached with no entry or one from another day; the old count is overwritten, which is how
    // the daily limits start afresh.
    PlayerPrefsEncrypt::SetString(key, today + ":" + std::to_string(number));
    return 0;
}

bool PlayerInfoManager::CanWatchDailyAwardVideo() {
    if (!NetworkHelper::CanConnect() || !RewardedVideoLoaded()) {
        return false;
    }
    if (!PlayerPrefsEncrypt::HasKey(Key::LastWatchDailyAwardVideoTime)) {
        return true;
    }
    return StoredTime(Key::LastWatchDailyAwardVideoTime).Day() != Now().Day();
}

void PlayerInfoManager::UpdateWatchDailyAwardVideoTime() {
    StoreNow(Key::LastWatchDailyAwardVideoTime);
}

bool PlayerInfoManager::CanShowFullAdsAtEndGame() {
    if (!NetworkHelper::CanConnect()) {
        return false;
    }
    if (!PlayerPrefsEncrypt::HasKey(Key::LastShowFullAdsAtEndGameTime)) {
        return true;
    }
    // Paying users wait three times as long between these ads.
    const double interval = Constants::timeToShowFullAdsAtEndGame * (PayUser() ? 3.0 : 1.0);
    return SecondsSince(Key::LastShowFullAdsAtEndGameTime) > interval;
}

void PlayerInfoManager::UpdateShowFullAdsAtEndGame() {
    StoreNow(Key::LastShowFullAdsAtEndGameTime);
}

// Both records are needed: CanWatchReviveVideo checks the day's count as well as the time since
// the last video.
void PlayerInfoManager::UpdateWatchReviveVideoTime() {
    UpdateReviveByVideoNumber(1);
    StoreNow(Key::LastWatchReviveVideoTime);
}

int PlayerInfoManager::UpdateReviveByVideoNumber(int number) {
    return DayCounter(Key::ReviveByVideoNumber, number);
}

bool PlayerInfoManager::CanWatchReviveVideo() {
    if (!CanShowWatchVideo()) {
        return false;
    }
    if (!PlayerPrefsEncrypt::HasKey(Key::LastWatchReviveVideoTime)) {
        return true;
    }
    // The wait is tested first, so the day counter is read, and thereby rewritten, only once the
    // wait is over.
    return SecondsSince(Key::LastWatchReviveVideoTime) > Constants::timeToNextWatchReviveVideo &&
           UpdateReviveByVideoNumber(0) < Constants::maxReviveByVideoNumber;
}

// Asking has a cost: with no rewarded video but an interstitial ready, each call counts one
// failure. If maxNoVideoNumber were 2, three calls would return false and store 1, 2 and 3; the
// fourth would find 3, reset the count and return true, letting the interstitial stand in. Call it
// once per offer rather than every frame.
bool PlayerInfoManager::CanShowWatchVideo() {
    if (!NetworkHelper::CanConnect()) {
        return false;
    }
    if (RewardedVideoLoaded()) {
        PlayerPrefsEncrypt::SetInt(Key::LOADIING_VIDEO_AD_FAILED, 0);
        return true;
    }
    if (!InterstitialLoaded()) {
        return false;
    }
    const int failed = PlayerPrefsEncrypt::GetInt(Key::LOADIING_VIDEO_AD_FAILED, 0);
    if (failed <= Constants::maxNoVideoNumber) {
        PlayerPrefsEncrypt::SetInt(Key::LOADIING_VIDEO_AD_FAILED, failed + 1);
        return false;
    }
    PlayerPrefsEncrypt::SetInt(Key::LOADIING_VIDEO_AD_FAILED, 0);
    return true;
}

// Covers only the daily count and the wait; network and video readiness are not asked here.
bool PlayerInfoManager::CanWatchAddLivesVideo() {
    if (!PlayerPrefsEncrypt::HasKey(Key::LastWatchAddLivesVideoTime)) {
        return true;
    }
    return UpdateAddLivesByVideoNumber(0) < Constants::maxAddLivesByVideoNumber &&
           SecondsSince(Key::LastWatchAddLivesVideoTime) > Constants::timeToNextWatchAddLivesVideo;
}

// The log line appears only when a count already stored for today goes up, so neither the first
// video of a day nor a read with 0 logs.
int PlayerInfoManager::UpdateAddLivesByVideoNumber(int number) {
    bool raised = false;
    const int before = DayCounter(Key::AddLivesByVideoNumber, number, &raised);
    if (raised) {
        LogConsole::Error("UpdateAddLivesByVideoNumber=====>addedNumber " + std::to_string(before));
    }
    return before;
}

void PlayerInfoManager::UpdateWatchAddLivesVideoTime() {
    UpdateAddLivesByVideoNumber(1);
    StoreNow(Key::LastWatchAddLivesVideoTime);
}

int PlayerInfoManager::UpdateSpinLuckyWheelByVideoNumber(int number) {
    return DayCounter(Key::SpinLuckyWheelByVideoNumber, number);
}

void PlayerInfoManager::UpdateWatchLuckyWheelVideoTime() {
    UpdateSpinLuckyWheelByVideoNumber(1);
    StoreNow(Key::LastWatchLuckyWheelVideoTime);
}

// Having rated stops the prompt only once it was shown the maximum number of times. The wait grows
// with that number: one interval at 0 showings, three intervals at 2. The number is only read
// here, so UpdateShowRateDialogTime alone does not lengthen the wait.
bool PlayerInfoManager::CanShowRateDialog() {
    const int shown = PlayerPrefsEncrypt::GetInt(Key::ShowRateDialogNumber, 0);
    if (RatedAlready() && shown >= Constants::maxNumberToShowRateDialog) {
        return false;
    }
    if (!PlayerPrefsEncrypt::HasKey(Key::LastShowRateDialogTime)) {
        return true;
    }
    return SecondsSince(Key::LastShowRateDialogTime) >
           static_cast<double>(Constants::timeToShowRateDialog) * (shown + 1);
}

void PlayerInfoManager::UpdateShowRateDialogTime() {
    StoreNow(Key::LastShowRateDialogTime);
}

int PlayerInfoManager::UpdateDailyOnlineTime(int number) {
    return DayCounter(Key::DailyOnLineTime, number);
}

bool PlayerInfoManager::CanUpdateFacebookAvatar() {
    if (!NetworkHelper::CanConnect()) {
        return false;
    }
    if (!PlayerPrefsEncrypt::HasKey(Key::LastUpdateFacebookAvatarTime)) {
        return true;
    }
    return SecondsSince(Key::LastUpdateFacebookAvatarTime) > 3600;
}

void PlayerInfoManager::UpdateLastUpdateFacebookAvatarTime() {
    StoreNow(Key::LastUpdateFacebookAvatarTime);
}

// True when today's bonus is still open. Within 24 hours a differing day of the month proves that
// midnight has passed: a check-in at 23:00 and a call at 01:00 are 7200 s apart, so the bonus
// opens and the streak stays. With no check-in, or one more than 24 hours old, the streak is
// zeroed first.
bool PlayerInfoManager::CheckDailyBonus() {
    if (PlayerPrefsEncrypt::HasKey(Key::LastCheckInTime)) {
        const double since = SecondsSince(Key::LastCheckInTime);
        if (since <= 86400) {
            return StoredTime(Key::LastCheckInTime).Day() != Now().Day();
        }
    }
    PlayerPrefsEncrypt::SetInt(Key::ConsecutiveCheckInDays, 0);
    return true;
}

// The text must be in TimeMark form, since CheckDailyBonus parses it back; other text reads as the
// earliest time and makes the next check zero the streak. Each call adds a day, so call it once
// per check-in.
void PlayerInfoManager::UpdateCheckInTime(const std::string& lastCheckInTime) {
    PlayerPrefsEncrypt::SetInt(Key::ConsecutiveCheckInDays,
                               PlayerPrefsEncrypt::GetInt(Key::ConsecutiveCheckInDays, 0) + 1);
    PlayerPrefsEncrypt::SetString(Key::LastCheckInTime, lastCheckInTime);
}

// The key holds the date and its presence is the record; the value is never read by HasCheckIn.
void PlayerInfoManager::CheckInToday() {
    PlayerPrefsEncrypt::SetString(Joined(Key::CheckInPrefix, Now().ToString("yyyyMMdd")), "1");
}

bool PlayerInfoManager::HasCheckIn(const std::string& checkData) {
    return PlayerPrefsEncrypt::HasKey(Joined(Key::CheckInPrefix, checkData));
}

int PlayerInfoManager::GetTotalCheckInDays() {
    const DateTime now = Now();
    const std::string month = now.ToString("yyyyMM");
    int days = 0;
    for (int day = 1; day <= now.Day(); ++day) {
        // The zero padding must match the "yyyyMMdd" keys of CheckInToday: day 5 of May 2024 looks
        // up "20240505".
        if (HasCheckIn(month + (day < 10 ? "0" : "") + std::to_string(day))) {
            ++days;
        }
    }
    return days;
}

// The month is part of the key, as in "202405_3" after the prefix, so every box is unopened again
// when a new month starts.
bool PlayerInfoManager::HasReceiveCheckInGiftBox(int gitfLevel) {
    return PlayerPrefsEncrypt::HasKey(
        Joined(Key::CheckInGiftBoxPrefix, Now().ToString("yyyyMM") + "_" + std::to_string(gitfLevel)));
}

void PlayerInfoManager::ReceiveCheckInGiftBox(int gitfLevel) {
    PlayerPrefsEncrypt::SetString(
        Joined(Key::CheckInGiftBoxPrefix, Now().ToString("yyyyMM") + "_" + std::to_string(gitfLevel)), "1");
    // Only last month's day marks go, so this month's total from GetTotalCheckInDays is untouched.
    if (gitfLevel == 3) {
        DeleteLastMonthCheckInInfo();
    }
}

void PlayerInfoManager::DeleteLastMonthCheckInInfo() {
    // In January this lands in December of the year before, and the real length of that month
    // bounds the loop.
    const DateTime lastMonth = Now().Date().AddMonths(-1);
    const int days = DateTime::DaysInMonth(lastMonth.Year(), lastMonth.Month());
    for (int day = 1; day <= days; ++day) {
        const DateTime date(lastMonth.Year(), lastMonth.Month(), day);
        PlayerPrefsEncrypt::DeleteKey(Joined(Key::CheckInPrefix, date.ToString("yyyyMMdd")));
    }
}

namespace {
// Drops a clock set through SetClock, so it can't outlive a framework reset.
const bool registered = engine::StaticReset::Register(ResetLayer::Framework, "PlayerInfoManager",
                                                      [] { PlayerInfoManager::SetClock(nullptr); });
}  // namespace

}  // namespace game
