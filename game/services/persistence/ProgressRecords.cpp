/*
 * Implements the small progress and purchase records: time stamps on creation, text forms, price
 * parsing and try counts per level. The coin and package constructors share one clock helper, so
 * their Time strings have the same format. The try-count methods all work on one map, where a
 * missing level counts as zero.
 */
#include <charconv>
#include <chrono>
#include <string>
#include <system_error>

#include "engine/text/Format.h"
#include "game/services/persistence/ClaimCoinInfo.h"
#include "game/services/persistence/EventCoinInfo.h"
#include "game/services/persistence/PackageInfo.h"
#include "game/services/persistence/PriceData.h"
#include "game/services/persistence/UserLevelTryCountData.h"

namespace game {
namespace {

// Uses the wall clock, so a later stamp can be smaller if the device's clock is set back. The cast
// drops any fraction: 1500.9 ms becomes "1500".
std::string NowUnixMilliseconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

ClaimCoinInfo::ClaimCoinInfo(int id, int amount) : Id(id), Amount(amount), Time(NowUnixMilliseconds()) {}

std::string ClaimCoinInfo::ToString() const {
    return "CoinType:" + std::to_string(Id) + " - Amount:" + std::to_string(Amount) + " - Time: " + Time;
}

// The level pointer is ignored, so null is fine. Time is stamped here, while a default-constructed
// PackageInfo has an empty Time.
PackageInfo::PackageInfo(int packageId, State state_, int amount, std::string name, bool isFree,
                         const LevelData*)
    : PackageId(packageId),
      state(state_),
      Amount(amount),
      Name(std::move(name)),
      IsFree(isFree),
      Time(NowUnixMilliseconds()) {}

std::string PackageInfo::ToString() const {
    return "PackageId:" + std::to_string(PackageId) + " - State:" + std::string(StateName(state)) +
           " - Amount: " + std::to_string(Amount);
}

PriceData::PriceData(const std::string& realPrice, std::string localiedPriceString, std::string productId,
                     std::string currencyCode)
    : PriceString(std::move(localiedPriceString)),
      ProductId(std::move(productId)),
      CurrencyCode(std::move(currencyCode)) {
    float value = 0.f;
    const char* first = realPrice.data();
    const char* last = first + realPrice.size();
    // from_chars ignores the locale and skips no leading spaces. The ptr check demands that the
    // whole text was used: "4.99" gives 4.99, while "4,99" stops at the comma and gives 0. Empty
    // or out-of-range text sets ec and also gives 0.
    auto [ptr, ec] = std::from_chars(first, last, value);
    RealPrice = (ec == std::errc() && ptr == last) ? value : 0.f;
}

std::string PriceData::ToString() const {
    return engine::Format("[PriceData: RealPrice={0}, PriceString={1}, ProductId={2}, CurrencyCoce={3}]",
                          RealPrice, PriceString, ProductId, CurrencyCode);
}

std::string EventCoinInfo::ToString() const {
    return "EventId:" + std::to_string(EventId) + " - Amount:" + std::to_string(Amount);
}

int UserLevelTryCountData::GetTryCountForLevel(int level) const {
    // Uses find so that asking about a level adds no entry to the map.
    auto it = tryMap.find(level);
    return it == tryMap.end() ? 0 : it->second;
}

int UserLevelTryCountData::IncrementTryCountForLevel(int level) {
    // operator[] creates a missing entry as 0 before the increment, so the first try returns 1.
    return ++tryMap[level];
}

bool UserLevelTryCountData::RemoveTryCountForLevel(int level) {
    // Returns false if the level had no entry. After removal the count reads 0 and the next
    // increment starts at 1 again.
    return tryMap.erase(level) > 0;
}

}  // namespace game
