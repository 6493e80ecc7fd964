/*
 * Turns a stored argument into text, choosing the formatter at compile time for each type the
 * variant can hold.
 */
#include "engine/text/FormatArg.h"

#include "engine/text/NumberFormat.h"

namespace engine {

std::string FormatArg::ToString(std::string_view format) const {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // Tested before the numeric fallback, where a bool would promote to int and print as 1
            // or 0.
            if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan>) {
                return v.ToString(format);
            } else {
                return FormatNumber(v, format);
            }
        },
        value_);
}

}  // namespace engine
