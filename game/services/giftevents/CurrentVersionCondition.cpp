/*
 * Reads the client's version text as one whole number and passes it to the inherited comparison;
 * text that is not entirely a number is recorded and counts as not met.
 */
#include "game/services/giftevents/CurrentVersionCondition.h"

#include <charconv>
#include <string>

#include "game/framework/Constants.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

bool CurrentVersionCondition::IsConditionMet() {
    const std::string& version = Constants::Version;
    int number = 0;
    const auto [ptr, ec] = std::from_chars(version.data(), version.data() + version.size(), number);
    // from_chars stops at the first foreign character without an error, so "12a" would pass as 12
    // if ptr were not checked.
    if (version.empty() || ec != std::errc() || ptr != version.data() + version.size()) {
        CrashReports::Record("IsConditionMet", "Can not parse version",
                             "CurrentVersionCondition::IsConditionMet");
        LogManager::Debug(LogTags::INIT, "Can not parse version:{0}", version);
        return false;
    }
    return CompareWithValue(number);
}

}  // namespace game
