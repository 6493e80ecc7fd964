#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/services/giftevents/ICondition.h"

namespace game {

// Makes a segment condition from its exact (case-sensitive) name and its text value; an unknown name
// makes one that never holds.
class ConditionFactory {
public:
    static std::unique_ptr<ICondition> Create(const std::string& name,
                                              const std::optional<std::string>& conditionValue);
};

}  // namespace game
