#pragma once

#include <string>

namespace game {

// A segment test made from a name and a text value, as a backend sends them with an event.
class ICondition {
public:
    virtual ~ICondition() = default;
    virtual std::string ToString() const = 0;
    virtual bool IsConditionMet() = 0;

protected:
    static const char* Text(bool value) { return value ? "True" : "False"; }
};

}  // namespace game
