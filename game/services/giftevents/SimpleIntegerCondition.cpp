/*
 * Parses the comparison once, in the constructor, and applies it to whatever number a subclass
 * passes in. The operation is set only after the whole number has been read, so an unset operation
 * marks a failed parse.
 */
#include "game/services/giftevents/SimpleIntegerCondition.h"

#include <cctype>
#include <charconv>
#include <utility>

namespace game {

SimpleIntegerCondition::SimpleIntegerCondition(std::string name,
                                               const std::optional<std::string>& conditionValue)
    : Name(std::move(name)) {
    if (!conditionValue) {
        return;
    }
    std::string text;
    for (char c : *conditionValue) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            text.push_back(c);
        }
    }
    if (text.empty()) {
        return;
    }
    char op = '=';
    std::string_view number = text;
    // The sign is cut off before parsing: ">40" leaves 40, so 41 passes and 40 does not.
    if (text[0] == '<' || text[0] == '=' || text[0] == '>') {
        op = text[0];
        number.remove_prefix(1);
    }
    int parsed = 0;
    const char* first = number.data();
    const char* last = first + number.size();
    const auto [ptr, ec] = std::from_chars(first, last, parsed);
    // The number must use up the rest of the text: "40x" stops at the x and is refused. A leading
    // minus is accepted.
    if (ec != std::errc() || ptr != last) {
        return;
    }
    value = parsed;
    operation = op;
}

std::string SimpleIntegerCondition::ToString() const {
    return "[" + Name + ": " + (operation ? std::string(1, *operation) : std::string()) +
           std::to_string(value) + "]";
}

bool SimpleIntegerCondition::CompareWithValue(int valueToCompare) const {
    if (!operation) {
        return false;
    }
    switch (*operation) {
        case '<':
            return valueToCompare < value;
        case '>':
            return valueToCompare > value;
        default:
            return valueToCompare == value;
    }
}

}  // namespace game
