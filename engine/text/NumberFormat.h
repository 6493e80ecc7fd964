#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Numbers as text in the invariant culture, with the platform's numeric format strings:
// standard ("D2", "N0", "F2", "X", "E3", "G", "P1", "C", "R"; letter plus optional precision)
// or custom ("#,###0", "#.###", "0.00", "00", "0.0%", "0.00E+00", sections split by ';').
// An empty format is "G": all digits for integers, 15 significant digits for double and 7 for
// float. Throws FormatError for an unknown standard letter, or D/X on a floating-point value.
std::string FormatNumber(int32_t value, std::string_view format = {});
std::string FormatNumber(int64_t value, std::string_view format = {});
std::string FormatNumber(uint32_t value, std::string_view format = {});
std::string FormatNumber(uint64_t value, std::string_view format = {});
std::string FormatNumber(double value, std::string_view format = {});
std::string FormatNumber(float value, std::string_view format = {});

// Other integer types (long long, short, ...) go to the overload of their size and signedness.
template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, int32_t> &&
         !std::is_same_v<T, int64_t> && !std::is_same_v<T, uint32_t> &&
         !std::is_same_v<T, uint64_t>) std::string FormatNumber(T value, std::string_view format = {}) {
    if constexpr (std::is_signed_v<T>) {
        using Target = std::conditional_t<(sizeof(T) <= 4), int32_t, int64_t>;
        return FormatNumber(static_cast<Target>(value), format);
    } else {
        using Target = std::conditional_t<(sizeof(T) <= 4), uint32_t, uint64_t>;
        return FormatNumber(static_cast<Target>(value), format);
    }
}

}  // namespace engine
