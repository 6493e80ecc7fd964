#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

namespace engine {

// One argument of a composite format: a number, bool, text, date-time or duration.
class FormatArg {
public:
    using Storage = std::variant<int32_t, int64_t, uint32_t, uint64_t, double, float, bool, std::string,
                                 DateTime, TimeSpan>;

    FormatArg(bool value) : value_(value) {}
    FormatArg(char value) : value_(std::string(1, value)) {}
    // Every other integer type maps onto the 32- or 64-bit signed or unsigned alternative.
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArg(T value)
        : value_(Widen(value)) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(const char* value) : value_(std::string(value != nullptr ? value : "")) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(const std::string& value) : value_(value) {}
    FormatArg(std::string&& value) : value_(std::move(value)) {}
    FormatArg(const DateTime& value) : value_(value) {}
    FormatArg(const TimeSpan& value) : value_(value) {}

    const Storage& Value() const { return value_; }

    // The text of the value under a format string (the part after ':' in "{0:N2}"). Booleans print
    // "True"/"False" and texts print as they are; both ignore the format. Throws FormatError.
    std::string ToString(std::string_view format = {}) const;

private:
    template <typename T>
    static Storage Widen(T value) {
        if constexpr (std::is_signed_v<T>) {
            if constexpr (sizeof(T) <= 4) {
                return static_cast<int32_t>(value);
            } else {
                return static_cast<int64_t>(value);
            }
        } else if constexpr (sizeof(T) <= 4) {
            return static_cast<uint32_t>(value);
        } else {
            return static_cast<uint64_t>(value);
        }
    }

    Storage value_;
};

}  // namespace engine
