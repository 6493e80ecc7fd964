#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::unicode {

// The general categories in the platform's numbering.
enum class Category {
    UppercaseLetter = 0,
    LowercaseLetter,
    TitlecaseLetter,
    ModifierLetter,
    OtherLetter,
    NonSpacingMark,
    SpacingCombiningMark,
    EnclosingMark,
    DecimalDigitNumber,
    LetterNumber,
    OtherNumber,
    SpaceSeparator,
    LineSeparator,
    ParagraphSeparator,
    Control,
    Format,
    Surrogate,
    PrivateUse,
    ConnectorPunctuation,
    DashPunctuation,
    OpenPunctuation,
    ClosePunctuation,
    InitialQuotePunctuation,
    FinalQuotePunctuation,
    OtherPunctuation,
    MathSymbol,
    CurrencySymbol,
    ModifierSymbol,
    OtherSymbol,
    OtherNotAssigned,
};

constexpr char32_t kReplacementCharacter = 0xFFFD;

Category GetCategory(char32_t c);
bool IsLetter(char32_t c);  // Lu Ll Lt Lm Lo
bool IsDigit(char32_t c);   // Nd
bool IsLetterOrDigit(char32_t c);
bool IsWhiteSpace(char32_t c);   // Zs Zl Zp, U+0009..U+000D, U+0085
bool IsPunctuation(char32_t c);  // Pc Pd Ps Pe Pi Pf Po
bool IsSymbol(char32_t c);       // Sm Sc Sk So
bool IsControl(char32_t c);      // Cc
bool IsSurrogate(char32_t c);    // U+D800..U+DFFF
bool IsUpper(char32_t c);
bool IsLower(char32_t c);

// Decoding replaces each malformed UTF-8 sequence by U+FFFD.
std::u32string ToCodePoints(std::string_view utf8);
std::string FromCodePoints(std::u32string_view codePoints);  // surrogates and invalid values → U+FFFD
std::string FromCodePoint(char32_t codePoint);
bool IsValidUtf8(std::string_view utf8);

std::u16string ToUtf16(std::string_view utf8);
std::string FromUtf16(std::u16string_view utf16);  // lone surrogates → U+FFFD
// The length the text has as UTF-16 (the platform's string length).
size_t Utf16Length(std::string_view utf8);

// Invariant, one code point to one code point (no "ß" → "SS" expansion).
std::string ToUpper(std::string_view utf8);
std::string ToLower(std::string_view utf8);

}  // namespace engine::unicode
