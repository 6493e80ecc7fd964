/*
 * Derives the number of lives from one stored date, the moment at which lives will be full,
 * instead of counting them. Spending a life moves that date later, gaining one moves it earlier,
 * and lives refill as time passes with no timer running. A second date marks the end of unlimited
 * lives; both are kept as timestamps in the inventory's item counts. The current time is normally
 * the device clock plus a saved server difference, so OnServerTimeRecieved moves the dates when
 * the first correction arrives. Bind must come before reads and writes.
 */
#include "game/services/lives/LivesHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/StaticReset.h"
#include "engine/serial/Value.h"
#include "game/framework/Constants.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/datastore/IDataService.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/services/lives/ILivesItemCounts.h"
#include "game/services/persistence/DataPersisterTypes.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/LifeServerTimeData.h"
#include "game/services/persistence/UserUnlimitedLivesData.h"
#include "game/services/time/TimeHelper.h"

namespace game {
namespace {

using engine::DateTime;
using engine::TimeSpan;
using T = InventoryItemType;

// The three pointers are not owned and must outlive their use here. The two flags keep a repeated
// problem to one log line; Bind clears only the first.
struct LivesState {
    ILivesItemCounts* inventory = nullptr;
    IDataPersister* persister = nullptr;
    IDataService* dataService = nullptr;
    std::shared_ptr<LifeServerTimeData> lifeTimeData;
    std::function<DateTime()> nowUtc;
    engine::SubscriptionId serverTimeSubscription = 0;
    bool warnedUnbound = false;
    bool warnedSecondsPerLife = false;
};

LivesState& S() {
    static LivesState state;
    return state;
}

bool Bound() {
    LivesState& s = S();
    if (s.inventory)
        return true;
    if (!s.warnedUnbound) {
        s.warnedUnbound = true;
        LogManager::Error(LogTags::LIFE,
                          "LivesHelper > No inventory bound; lives read full and changes are lost");
    }
    return false;
}

// Unbound, the 0 stands for the epoch, which reads as full lives and no unlimited time.
int ReadItem(T type) {
    return Bound() ? S().inventory->GetInventoryItemCount(type) : 0;
}

void WriteItem(T type, int value) {
    if (Bound())
        S().inventory->SetInventoryItemCount(type, value);
}

double SecondsBetween(DateTime later, DateTime earlier) {
    return (later - earlier).TotalSeconds();
}

// Truncated toward zero into the 32-bit range.
int TruncatedSeconds(double seconds) {
    // std::clamp does not catch NaN, and casting NaN or an out-of-range double to int is undefined
    // behaviour.
    if (std::isnan(seconds))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(seconds),
                                       static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

IDataService& DataStore() {
    return S().dataService ? *S().dataService : Services::GetDataService();
}

void StoreLifeTimeData() {
    if (S().persister)
        S().persister->SetLifeServerTimeData(LivesHelper::LifeTimeData());
}

// Adds seconds without leaving the calendar.
DateTime Plus(DateTime date, double seconds) {
    const double limit = 1e11;  // about 3000 years either way
    // The sum is built as seconds since the epoch and clamped to roughly the years 5 to 9892, so
    // that a huge duration ends at a valid date instead of overflowing.
    return TimeHelper::FromTimestamp(std::clamp(
        SecondsBetween(date, DateTime(DateTime::kUnixEpochTicks)) + std::clamp(seconds, -limit, limit),
        -6.2e10, 2.5e11));
}

}  // namespace

// The resting value of both dates: as a full date it means lives are full, as an end date it means
// no unlimited lives.
const DateTime LivesHelper::MinDate(DateTime::kUnixEpochTicks);

// Drops the cached life time data, so the next use loads it from the new persister. The time
// function is cleared too, so SetTimeFunction has to follow Bind, not precede it.
void LivesHelper::Bind(ILivesItemCounts* inventory, IDataPersister* persister, IDataService* dataService) {
    LivesState& s = S();
    s.inventory = inventory;
    s.persister = persister;
    s.dataService = dataService;
    s.lifeTimeData.reset();
    s.nowUtc = nullptr;
    s.warnedUnbound = false;
}

// The result is always positive, which GetLifeCount and TimeLeftInSecondsForNextLive need because
// they divide by it.
int LivesHelper::SecondsPerLife() {
    if (Constants::TimeInSecondsForLive > 0)
        return Constants::TimeInSecondsForLive;
    if (!S().warnedSecondsPerLife) {
        S().warnedSecondsPerLife = true;
        LogManager::Error(LogTags::LIFE, "LivesHelper > {0} seconds per life is no refill time; using 1800",
                          Constants::TimeInSecondsForLive);
    }
    return 1800;
}

// The time a refill from zero takes: 5 lives at 1800 seconds each give 9000. The product is formed
// in 64 bits and capped, so large settings cannot overflow the int.
int LivesHelper::MaxWaitDurationInSecs() {
    const long long horizon =
        static_cast<long long>(std::max(0, Constants::GetMaxmumLives())) * SecondsPerLife();
    return static_cast<int>(std::min<long long>(horizon, std::numeric_limits<int>::max()));
}

// Loaded on first use and then shared. A fresh record stands in when the persister is unbound or
// returns null, since callers use the result without a check.
std::shared_ptr<LifeServerTimeData> LivesHelper::LifeTimeData() {
    LivesState& s = S();
    if (!s.lifeTimeData) {
        if (s.persister)
            s.lifeTimeData = s.persister->GetLifeServerTimeData();
        if (!s.lifeTimeData)
            s.lifeTimeData = std::make_shared<LifeServerTimeData>();
    }
    return s.lifeTimeData;
}

void LivesHelper::SetTimeFunction(std::function<DateTime()> func) {
    S().nowUtc = std::move(func);
}

DateTime LivesHelper::GetNowUtc() {
    if (S().nowUtc)
        return S().nowUtc();
    return TimeHelper::DeviceUtcNow().AddSeconds(LifeTimeData()->ServerDiffSecond);
}

// The stored full date is not rewritten, so the next GetLifeCount reads the same date at the new
// rate.
void LivesHelper::ActivateTenLivesAB() {
    Constants::MaximumLives = 10;
    Constants::TimeInSecondsForLive = 900;
}

// Lives.

int LivesHelper::GetLifeCount() {
    const DateTime full = GetLifeFullDate();
    const int horizon = MaxWaitDurationInSecs();
    const double s = SecondsBetween(full, GetNowUtc());
    // Counts the part of the refill already done. With 5 lives at 1800 seconds, a full date 2000
    // seconds away leaves 9000 - 2000 = 7000, and 7000 / 1800 rounds down to 3 lives. The clamp
    // gives the maximum for a past date and 0 for one beyond the horizon.
    const int w = std::clamp(TruncatedSeconds(horizon - s), 0, horizon);
    return static_cast<int>(std::floor(static_cast<float>(w) / static_cast<float>(SecondsPerLife())));
}

bool LivesHelper::IsFull() {
    return GetLifeCount() == Constants::GetMaxmumLives();
}

bool LivesHelper::DoesUserHaveLife() {
    return HasUnlimitedLives() || GetLifeCount() > 0;
}

bool LivesHelper::UseLive() {
    // Unlimited lives are tested first, so play during that time succeeds without moving the full
    // date.
    if (HasUnlimitedLives()) {
        LogManager::Debug(LogTags::LIFE, "MapCanvasManager > Has Unlimited Lives for: {0}",
                          TimeLeftForUnlimitedLives());
        return true;
    }
    if (GetLifeCount() <= 0) {
        return false;
    }
    // A full date in the past must not be the starting point: adding one period to it could leave
    // it in the past, and the life would cost nothing. From now, 1800 seconds of wait turn 5 lives
    // into 4.
    const DateTime from = std::max(GetLifeFullDate(), GetNowUtc());
    SetLifeFullDate(Plus(from, SecondsPerLife()), true);
    LogManager::Debug(LogTags::LIFE, "LivesHelper > [Life Used] {0} Lives Left", GetLifeCount());
    return true;
}

// Moves the full date earlier by n refill periods; the bool is ignored. With 2000 seconds to go
// and 1800 per life, one life leaves 200 seconds, so 3 lives become 4 and progress towards the
// next is kept. A date that falls before now becomes Full, so lives do not pile up above the
// maximum.
void LivesHelper::IncreaseLives(int n, bool) {
    const DateTime now = GetNowUtc();
    const DateTime d = Plus(GetLifeFullDate(), -static_cast<double>(n) * SecondsPerLife());
    LogManager::Debug(LogTags::LIFE, "LivesHelper > Increase Amount: {0}", n);
    if (d < now) {
        Full();
    } else {
        SetLifeFullDate(d, true);
    }
}

void LivesHelper::Full() {
    SetLifeFullDate(MinDate, true);
}

void LivesHelper::RemoveLives() {
    if (!HasUnlimitedLives()) {
        // A full date a whole horizon away makes GetLifeCount return 0.
        SetLifeFullDate(GetLifeFullMaxDate(), true);
    }
}

int LivesHelper::TimeLeftInSecondsForNextLive() {
    const double s = SecondsBetween(GetLifeFullDate(), GetNowUtc());
    if (s <= 0) {
        return 0;
    }
    // The remainder is 0 when a life has just come back: the next one is a whole period away, not due.
    const double perLife = SecondsPerLife();
    double r = std::fmod(s, perLife);
    if (r <= 0)
        r = perLife;
    // Rounded up, so a countdown shows 1 during its last fraction of a second and not 0, which
    // TimeLeft would show as full.
    return TruncatedSeconds(std::ceil(r));
}

std::string LivesHelper::TimeLeft() {
    const int left = TimeLeftInSecondsForNextLive();
    if (left <= 0) {
        return std::string(TimeFullText);
    }
    auto two = [](int n) {
        std::string text = std::to_string(n);
        return text.size() < 2 ? "0" + text : text;
    };
    // 200 seconds give "03:20"; minutes are not split into hours, so 6000 seconds give "100:00".
    return two(left / 60) + ":" + two(left % 60);
}

int LivesHelper::GetLifeFullRemainingSeconds() {
    return TruncatedSeconds(SecondsBetween(GetLifeFullDate(), GetNowUtc()));
}

DateTime LivesHelper::GetLifeFullDate() {
    // The item count is the date itself as a timestamp, not a number of lives. Reading also
    // repairs: a date outside the range from MinDate to the longest possible wait is written back
    // at the nearer limit.
    DateTime d = TimeHelper::FromTimestamp(ReadItem(T::Life));
    if (d < MinDate) {
        SetLifeFullDate(MinDate, false);
        d = MinDate;
    }
    const DateTime max = GetLifeFullMaxDate();
    if (d > max) {
        SetLifeFullDate(max, false);
        // The round trip through the timestamp returns the same precision as a later read of the
        // stored value.
        return TimeHelper::FromTimestamp(TimeHelper::ToTimeStamp(max));
    }
    return d;
}

// The lower limit holds in every case, the upper one only with checkForMax, because that limit
// depends on GetNowUtc.
void LivesHelper::SetLifeFullDate(DateTime endDate, bool checkForMax) {
    DateTime stored = endDate;
    if (endDate < MinDate) {
        stored = MinDate;
    } else if (checkForMax) {
        const DateTime max = GetLifeFullMaxDate();
        if (endDate > max)
            stored = max;
    }
    WriteItem(T::Life, TimeHelper::ToTimeStamp(stored));
}

DateTime LivesHelper::GetLifeFullMaxDate() {
    return Plus(GetNowUtc(), MaxWaitDurationInSecs());
}

// Unlimited lives.

bool LivesHelper::HasUnlimitedLives() {
    // More than a query: while the time runs it refills lives, so the player leaves it with full
    // lives, and once it is over it puts the end date back to MinDate.
    const DateTime end = GetUnlimitedLifeEndDate();
    if (SecondsBetween(end, GetNowUtc()) > 0) {
        if (!IsFull())
            Full();
        return true;
    }
    if (end != MinDate) {
        SetUnlimitedEndDate(MinDate);
    }
    return false;
}

void LivesHelper::ActivateUnlimitedLives(double durationInHours) {
    // NaN or infinity cannot be turned into a usable end date, so the stored one is left alone.
    if (!std::isfinite(durationInHours)) {
        LogManager::Error(LogTags::LIFE, "LivesHelper > Ignored unlimited lives of {0} hours",
                          durationInHours);
        return;
    }
    // Time still running is extended, not replaced: half an hour added with 10 minutes left ends
    // 40 minutes from now.
    const DateTime from = std::max(GetNowUtc(), GetUnlimitedLifeEndDate());
    const DateTime end = Plus(from, durationInHours * 3600.0);
    SetUnlimitedEndDate(end);
    Full();
    LogManager::Debug(LogTags::LIFE, "Recieved {0} hours Unlimited Lives, has until: {1}", durationInHours,
                      end);
}

DateTime LivesHelper::GetUnlimitedLifeEndDate() {
    const DateTime d = TimeHelper::FromTimestamp(ReadItem(T::UnlimitedLives));
    if (d < MinDate) {
        SetUnlimitedEndDate(MinDate);
        return MinDate;
    }
    return d;
}

void LivesHelper::SetUnlimitedEndDate(DateTime endDate) {
    WriteItem(T::UnlimitedLives, TimeHelper::ToTimeStamp(std::max(endDate, MinDate)));
}

// Negative once the end has passed; callers that need a plain yes or no use HasUnlimitedLives.
int LivesHelper::GetUnlimitedLivesRemainingSeconds() {
    return TruncatedSeconds(SecondsBetween(GetUnlimitedLifeEndDate(), GetNowUtc()));
}

int LivesHelper::UnlimitedLivesDurationInMin() {
    if (!HasUnlimitedLives())
        return 0;
    return TruncatedSeconds(SecondsBetween(GetUnlimitedLifeEndDate(), GetNowUtc()) / 60.0);
}

std::string LivesHelper::TimeLeftForUnlimitedLives() {
    const DateTime end = GetUnlimitedLifeEndDate();
    const DateTime now = GetNowUtc();
    if (now >= end)
        return std::string(TimeFullText);
    return TimeHelper::GetPrettyTimeOnlyDigits(end - now);
}

void LivesHelper::RemoveUnlimitedLives() {
    SetUnlimitedEndDate(MinDate);
}

// Clock and set-up.

void LivesHelper::Init() {
    LivesState& s = S();
    // Drops the earlier subscription first, so calling Init again does not make the handler run
    // twice for one server time.
    if (s.serverTimeSubscription != 0) {
        TimeHelper::UnsubscribeServerTimeReceived(s.serverTimeSubscription);
    }
    s.serverTimeSubscription = TimeHelper::SubscribeServerTimeReceived([] { OnServerTimeRecieved(); });
}

void LivesHelper::OnServerTimeRecieved() {
    if (!Bound()) {
        return;
    }
    // Runs before the clock correction below, so time carried over from the old record is shifted
    // together with the rest.
    MigrateOldUnlimitedLifeToNew();
    const DateTime serverNow = TimeHelper::GetServerTimeUTC();
    const int diff =
        static_cast<int>(std::clamp(std::floor(SecondsBetween(serverNow, TimeHelper::DeviceUtcNow())),
                                    static_cast<double>(std::numeric_limits<int>::min()),
                                    static_cast<double>(std::numeric_limits<int>::max())));
    const auto data = LifeTimeData();
    // The time left must be read before ServerDiffSecond changes. Take a device 600 seconds behind
    // the server with 300 seconds of unlimited lives left: the end becomes server time plus 300.
    // With the difference set first, that end would already lie 300 seconds in the past.
    if (!data->IsTimeEverRecieved) {
        // The dates were kept on the uncorrected clock so far: keep the time left the same on the new one.
        if (HasUnlimitedLives()) {
            SetUnlimitedEndDate(Plus(serverNow, GetUnlimitedLivesRemainingSeconds()));
        } else {
            // No upper check here, because the limit would still be measured on the uncorrected
            // clock.
            SetLifeFullDate(Plus(serverNow, GetLifeFullRemainingSeconds()), false);
        }
        data->IsTimeEverRecieved = true;
        data->ServerDiffSecond = diff;
        StoreLifeTimeData();
    }
    // Later corrections change only the difference and leave the dates where they are; an
    // unchanged difference causes no save.
    if (diff != data->ServerDiffSecond) {
        data->ServerDiffSecond = diff;
        StoreLifeTimeData();
    }
    const DateTime now = GetNowUtc();
    const int count = GetLifeCount();
    if (count == Constants::GetMaxmumLives()) {
        LogManager::Debug(LogTags::LIFE, "Lives already Fulled at: {0} - now:{1}", GetLifeFullDate(), now);
    } else {
        LogManager::Debug(LogTags::LIFE, "Lives will be full at: {0} - now:{1} - has:{2} lives",
                          GetLifeFullDate(), now, count);
    }
    if (SecondsBetween(GetUnlimitedLifeEndDate(), now) > 0) {
        LogManager::Debug(LogTags::LIFE, "Has Unlimited lives until: {0} - now:{1}",
                          GetUnlimitedLifeEndDate(), now);
    } else {
        LogManager::Debug(LogTags::LIFE, "Has no unlimited lives: {0}", GetUnlimitedLifeEndDate(), now);
    }
}

void LivesHelper::MigrateOldUnlimitedLifeToNew() {
    IDataService& store = DataStore();
    const engine::nrbf::Value stored = store.GetValue(DataStoreKey::UnlimitedLives);
    if (stored.IsNull())
        return;
    // A record that cannot be read back is left in the store untouched.
    const auto record = DataPersisterTypes::Binder().FromValue<UserUnlimitedLivesData>(stored);
    if (!record)
        return;

    // The older scheme kept the end in the device's local time.
    const auto& endRaw = record.value().EndTime;
    DateTime endLocal(endRaw.Ticks(), static_cast<engine::DateTimeKind>(endRaw.Kind()));
    if (endRaw.Kind() == engine::nrbf::DateTimeKind::Utc)
        endLocal = endLocal.ToLocalTime();
    const TimeSpan span = endLocal - TimeHelper::LocalTimeNow();

    const char* message;
    // Time is carried over only if it has not run out and fits the record's own duration with half
    // an hour to spare: for a 2-hour record, 2.4 hours left is accepted and 2.6 is dropped.
    if (span.Ticks() < 0 || span.TotalHours() > record.value().DurationInHours + 0.5) {
        message = "Removing old system unlimited lives because of hack";
    } else {
        message = "Removing old system unlimited lives";
        const DateTime now = GetNowUtc();
        const DateTime t = Plus(now, span.TotalSeconds());
        // The later end wins, so migration cannot shorten unlimited time already granted in the
        // new form.
        if (t > now && t > GetUnlimitedLifeEndDate()) {
            SetUnlimitedEndDate(t);
        }
    }
    LogManager::Debug(LogTags::LIFE, message);
    // The old record is overwritten whether or not its time was carried over, so the same time is
    // not added again at the next server time.
    store.SetValue(DataStoreKey::UnlimitedLives, engine::nrbf::Value());
    store.Save();
}

namespace {
// The reset replaces the whole state, bindings and cached data included, so Bind and Init are
// needed again afterwards.
const bool registered =
    engine::StaticReset::Register(ResetLayer::Services, "LivesHelper", [] { S() = LivesState{}; });
}  // namespace

}  // namespace game
