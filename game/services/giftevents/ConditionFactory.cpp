/*
 * Turns a segment rule, given as a name and an optional text value, into an object that can tell
 * whether the rule holds. Create compares the name with a fixed chain of exact matches; the
 * platform and payer kinds get their text through YesFlag, the level and version kinds get it raw,
 * and the test-entry kinds are decided on the spot. No state is kept, and the result is never
 * null, so a caller can ask IsConditionMet on it directly.
 */
#include "game/services/giftevents/ConditionFactory.h"

#include <algorithm>
#include <cctype>

#include "game/framework/datastore/RememberOperation.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/services/giftevents/AbTestEnteredCondition.h"
#include "game/services/giftevents/AmazonCondition.h"
#include "game/services/giftevents/AndroidCondition.h"
#include "game/services/giftevents/BreakCondition.h"
#include "game/services/giftevents/CurrentVersionCondition.h"
#include "game/services/giftevents/IOSCondition.h"
#include "game/services/giftevents/MaxLevelReachedCondition.h"
#include "game/services/giftevents/PayerCondition.h"

namespace game {
namespace {

// A missing value counts as no. " Yes " is trimmed and lowered to "yes" and gives true, while
// "true" or "1" give false.
bool YesFlag(const std::optional<std::string>& value) {
    if (!value) {
        return false;
    }
    std::string text = *value;
    // The parameter is unsigned char because std::isspace is undefined for negative char values.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "yes";
}

}  // namespace

std::unique_ptr<ICondition> ConditionFactory::Create(const std::string& name,
                                                     const std::optional<std::string>& conditionValue) {
    LogManager::Debug(LogTags::AB_TESTING, "SornABParser > Creating condition:{0} with value:{1}", name,
                      conditionValue.value_or(""));
    if (name == "only_android") {
        return std::make_unique<AndroidCondition>(YesFlag(conditionValue));
    }
    if (name == "only_ios") {
        return std::make_unique<IOSCondition>(YesFlag(conditionValue));
    }
    if (name == "only_amazon") {
        return std::make_unique<AmazonCondition>(YesFlag(conditionValue));
    }
    if (name == "payer_only") {
        return std::make_unique<PayerCondition>(YesFlag(conditionValue));
    }
    if (name == "in_ab_test" || name == "not_in_ab_test") {
        // One count answers both names with opposite results: 0 gives false for in_ab_test and
        // true for not_in_ab_test. The condition stores the answer, so a later change of the count
        // does not reach it.
        const int done = RememberOperation::DoneCount(conditionValue.value_or(""));
        return std::make_unique<AbTestEnteredCondition>(name, name == "in_ab_test" ? done > 0 : done < 1);
    }
    if (name == "max_level_reached") {
        return std::make_unique<MaxLevelReachedCondition>(name, conditionValue);
    }
    if (name == "app_version") {
        return std::make_unique<CurrentVersionCondition>(name, conditionValue);
    }
    return std::make_unique<BreakCondition>();
}

}  // namespace game
