#pragma once

#include <optional>
#include <string>

#include "game/services/giftevents/ICondition.h"

namespace game {

// A comparison with a whole number read from texts such as ">40", "=40", "40" (equal) or "< 4 0"
// (blanks are dropped). A value that is empty or whose number is no 32-bit integer sets no operation,
// and the condition never holds.
class SimpleIntegerCondition : public ICondition {
public:
    SimpleIntegerCondition(std::string name, const std::optional<std::string>& conditionValue);

    std::string ToString() const override;
    // valueToCompare against value by the operation; false without one.
    bool CompareWithValue(int valueToCompare) const;

    std::string Name;
    int value = 0;
    std::optional<char> operation;
};

}  // namespace game
