#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Number texts, text pieces, Base64, list copies and the nickname filter. Texts are UTF-8; a
// "character" is one code point.
class StringExtensions {
public:
    StringExtensions() = delete;

    // Decimal digits with a leading "-" when negative; no grouping, whatever the locale.
    static std::string AsString(int number);
    // The number's default text in the invariant culture: a point as decimal separator, 15 significant
    // digits for double and 7 for float.
    static std::string AsString(double number);
    static std::string AsString(float number);
    // "{0:#,###0}": rounded to a whole number, thousands grouped ("1,234,567"), at least one digit.
    static std::string AsCommaString(float number);
    static std::string AsCommaString(int number);

    // The first run of decimal digits read as a 32-bit integer; 0 when there is none, it does not fit,
    // or its digits are not ASCII.
    static int ExtractFirstDigit(std::string_view stringContainingNumber);

    // value itself when not longer than maxLength characters, else its first maxLength characters.
    // Throws std::invalid_argument for a negative maxLength.
    static std::string Truncate(std::string_view value, int maxLength);
    // value without the white space (spaces, tabs, line breaks) at either end.
    static std::string Trim(std::string_view value);
    // Consecutive pieces of maxChunkSize characters, the last holding the rest; none for an empty text.
    // Throws std::invalid_argument when maxChunkSize is below 1.
    static std::vector<std::string> ChunksUpto(std::string_view str, int maxChunkSize);

    // Standard, padded Base64 of the text's UTF-8 bytes.
    static std::string EncodeToBase64(std::string_view data);
    // The UTF-8 text of the bytes (malformed sequences become U+FFFD). Throws std::invalid_argument when
    // data is not Base64.
    static std::string DecodeFromBase64(std::string_view data);

    // A new list of every item's own Clone(), in order.
    template <typename T>
    requires requires(const T& item) {
        { item.Clone() } -> std::convertible_to<T>;
    }
    static std::vector<T> Clone(const std::vector<T>& list) {
        std::vector<T> out;
        out.reserve(list.size());
        for (const T& item : list) {
            out.push_back(item.Clone());
        }
        return out;
    }
    // A new list of the same items in the same order, its capacity the count.
    template <typename T>
    static std::vector<T> SoftClone(const std::vector<T>& list) {
        std::vector<T> out;
        out.reserve(list.size());
        out.insert(out.end(), list.begin(), list.end());
        return out;
    }

    // The nickname filter: only letters, digits, single spaces, "¡", "₩" and "₽" of the allowed set
    // survive; tag-like marks, surrogates, control and unassigned characters go.
    static std::string RemoveUnsupportedCharacters(std::string_view input);
};

}  // namespace game
