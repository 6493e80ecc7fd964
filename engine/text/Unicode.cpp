/*
 * Classifies code points and converts text between UTF-8, UTF-16 and UTF-32, using ICU for
 * character data and for the decoding and encoding macros. The classification tests mostly reduce
 * to GetCategory, and several compare ranges of Category, so they depend on the order of its
 * enumerators. Conversions from UTF-8 go through ToCodePoints and those producing UTF-8 through
 * FromCodePoint. Malformed input becomes U+FFFD instead of raising an error, and only IsValidUtf8
 * reports it.
 */
#include "engine/text/Unicode.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace engine::unicode {

namespace {

// char32_t is unsigned, so the upper bound is the only check needed.
bool InRange(char32_t c) {
    return c <= 0x10FFFF;
}

// Decodes, maps each code point on its own, and encodes again. Malformed bytes reach fn as U+FFFD.
// The reserved size is only a hint, since a mapped character may take a different number of bytes.
template <typename Fn>
std::string MapCodePoints(std::string_view utf8, Fn&& fn) {
    std::string out;
    out.reserve(utf8.size());
    for (const char32_t c : ToCodePoints(utf8)) {
        out += FromCodePoint(fn(c));
    }
    return out;
}

}  // namespace

Category GetCategory(char32_t c) {
    // Tested before the cast to ICU's signed type, so large values never reach the lookup.
    if (!InRange(c))
        return Category::OtherNotAssigned;
    // ICU numbers its categories differently, starting with unassigned at 0, so each one is mapped
    // by name rather than cast.
    switch (u_charType(static_cast<UChar32>(c))) {
        case U_UPPERCASE_LETTER:
            return Category::UppercaseLetter;
        case U_LOWERCASE_LETTER:
            return Category::LowercaseLetter;
        case U_TITLECASE_LETTER:
            return Category::TitlecaseLetter;
        case U_MODIFIER_LETTER:
            return Category::ModifierLetter;
        case U_OTHER_LETTER:
            return Category::OtherLetter;
        case U_NON_SPACING_MARK:
            return Category::NonSpacingMark;
        case U_COMBINING_SPACING_MARK:
            return Category::SpacingCombiningMark;
        case U_ENCLOSING_MARK:
            return Category::EnclosingMark;
        case U_DECIMAL_DIGIT_NUMBER:
            return Category::DecimalDigitNumber;
        case U_LETTER_NUMBER:
            return Category::LetterNumber;
        case U_OTHER_NUMBER:
            return Category::OtherNumber;
        case U_SPACE_SEPARATOR:
            return Category::SpaceSeparator;
        case U_LINE_SEPARATOR:
            return Category::LineSeparator;
        case U_PARAGRAPH_SEPARATOR:
            return Category::ParagraphSeparator;
        case U_CONTROL_CHAR:
            return Category::Control;
        case U_FORMAT_CHAR:
            return Category::Format;
        case U_SURROGATE:
            return Category::Surrogate;
        case U_PRIVATE_USE_CHAR:
            return Category::PrivateUse;
        case U_CONNECTOR_PUNCTUATION:
            return Category::ConnectorPunctuation;
        case U_DASH_PUNCTUATION:
            return Category::DashPunctuation;
        case U_START_PUNCTUATION:
            return Category::OpenPunctuation;
        case U_END_PUNCTUATION:
            return Category::ClosePunctuation;
        case U_INITIAL_PUNCTUATION:
            return Category::InitialQuotePunctuation;
        case U_FINAL_PUNCTUATION:
            return Category::FinalQuotePunctuation;
        case U_OTHER_PUNCTUATION:
            return Category::OtherPunctuation;
        case U_MATH_SYMBOL:
            return Category::MathSymbol;
        case U_CURRENCY_SYMBOL:
            return Category::CurrencySymbol;
        case U_MODIFIER_SYMBOL:
            return Category::ModifierSymbol;
        case U_OTHER_SYMBOL:
            return Category::OtherSymbol;
        // ICU's unassigned category ends up here.
        default:
            return Category::OtherNotAssigned;
    }
}

bool IsLetter(char32_t c) {
    // Relies on the five letter categories coming first in the enum. Letter numbers such as the
    // Roman numeral U+2167 do not count.
    return GetCategory(c) <= Category::OtherLetter;
}

bool IsDigit(char32_t c) {
    // Decimal digits of any script pass, such as U+0663, but superscript two (U+00B2) is an
    // OtherNumber and does not.
    return GetCategory(c) == Category::DecimalDigitNumber;
}

bool IsLetterOrDigit(char32_t c) {
    return IsLetter(c) || IsDigit(c);
}

bool IsWhiteSpace(char32_t c) {
    // Tab, the line breaks and U+0085 have category Control, so the category test below would miss
    // them.
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85)
        return true;
    const Category cat = GetCategory(c);
    return cat == Category::SpaceSeparator || cat == Category::LineSeparator ||
           cat == Category::ParagraphSeparator;
}

bool IsPunctuation(char32_t c) {
    const Category cat = GetCategory(c);
    // Needs the punctuation categories to stay contiguous in the enum; IsSymbol needs the same of
    // the symbol ones.
    return cat >= Category::ConnectorPunctuation && cat <= Category::OtherPunctuation;
}

bool IsSymbol(char32_t c) {
    const Category cat = GetCategory(c);
    return cat >= Category::MathSymbol && cat <= Category::OtherSymbol;
}

bool IsControl(char32_t c) {
    return GetCategory(c) == Category::Control;
}

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

bool IsUpper(char32_t c) {
    // Titlecase letters such as U+01C5 are neither upper nor lower.
    return GetCategory(c) == Category::UppercaseLetter;
}

bool IsLower(char32_t c) {
    return GetCategory(c) == Category::LowercaseLetter;
}

std::u32string ToCodePoints(std::string_view utf8) {
    std::u32string out;
    // Each code point uses at least one byte, so the byte count is an upper bound on the result's
    // length.
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    const int32_t length = static_cast<int32_t>(utf8.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c;
        // Advances i past one sequence and sets c negative if it is malformed. With an explicit
        // length, a zero byte is ordinary text.
        U8_NEXT(s, i, length, c);
        out += c < 0 ? kReplacementCharacter : static_cast<char32_t>(c);
    }
    return out;
}

std::string FromCodePoint(char32_t codePoint) {
    // Surrogates have no valid UTF-8 form, so they are replaced along with values above U+10FFFF.
    if (!InRange(codePoint) || IsSurrogate(codePoint))
        codePoint = kReplacementCharacter;
    uint8_t buf[4];
    int32_t len = 0;
    UBool error = false;
    U8_APPEND(buf, len, 4, static_cast<UChar32>(codePoint), error);
    (void)error;  // cannot fail: the buffer holds any code point
    return std::string(reinterpret_cast<const char*>(buf), static_cast<size_t>(len));
}

std::string FromCodePoints(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (const char32_t c : codePoints)
        out += FromCodePoint(c);
    return out;
}

bool IsValidUtf8(std::string_view utf8) {
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    const int32_t length = static_cast<int32_t>(utf8.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        // Stops at the first malformed sequence. Empty text is valid, and so is a properly encoded
        // U+FFFD, which decoded output alone could not tell from a replacement.
        if (c < 0)
            return false;
    }
    return true;
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (const char32_t c : ToCodePoints(utf8)) {
        // Code points above U+FFFF need a surrogate pair: U+1F600 becomes D83D DE00. The rest fit
        // one unit, and decoding never yields surrogates.
        if (c > 0xFFFF) {
            out += static_cast<char16_t>(U16_LEAD(c));
            out += static_cast<char16_t>(U16_TRAIL(c));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string FromUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    const int32_t length = static_cast<int32_t>(utf16.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c;
        // Joins a lead and trail unit into one code point; an unpaired surrogate comes back as
        // itself and is replaced below.
        U16_NEXT(utf16.data(), i, length, c);
        out += FromCodePoint(U_IS_SURROGATE(c) ? kReplacementCharacter : static_cast<char32_t>(c));
    }
    return out;
}

// Matches the size of ToUtf16's result without building it: "a" followed by U+1F600 counts 3, and
// a replaced malformed sequence counts 1.
size_t Utf16Length(std::string_view utf8) {
    size_t n = 0;
    for (const char32_t c : ToCodePoints(utf8))
        n += c > 0xFFFF ? 2 : 1;
    return n;
}

// The byte length can change: dotless i (U+0131, two bytes) becomes the one-byte "I".
std::string ToUpper(std::string_view utf8) {
    return MapCodePoints(
        utf8, [](char32_t c) { return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c))); });
}

// The mapping ignores context, so a capital sigma at the end of a word becomes U+03C3, not the
// final form U+03C2.
std::string ToLower(std::string_view utf8) {
    return MapCodePoints(
        utf8, [](char32_t c) { return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))); });
}

}  // namespace engine::unicode
