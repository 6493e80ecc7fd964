#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Numbers as a culture writes them, through ICU: FormatNumber(1234567, "de") gives "1.234.567",
// FormatNumber(1234.5, "de") gives "1.234,5". The culture is a language code or tag ("en", "de",
// "pt-BR"); an unknown or malformed one formats as ICU's root locale ("1,234,567").
class CultureNumberFormat {
public:
    template <std::integral T>
    requires(!std::is_same_v<T, bool>) static std::string FormatNumber(T value, std::string_view culture) {
        if constexpr (std::is_signed_v<T>) {
            return FormatSigned(static_cast<int64_t>(value), culture);
        } else {
            return FormatUnsigned(static_cast<uint64_t>(value), culture);
        }
    }
    // At most maxFractionDigits digits after the separator, trailing zeros dropped.
    static std::string FormatNumber(double value, std::string_view culture, int maxFractionDigits = 3);

private:
    static std::string FormatSigned(int64_t value, std::string_view culture);
    static std::string FormatUnsigned(uint64_t value, std::string_view culture);
};

}  // namespace engine
