#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace engine
