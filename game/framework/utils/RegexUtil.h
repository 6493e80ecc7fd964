#pragma once

#include <string>
#include <string_view>

namespace game {

// The regular expressions of the nickname filter and the e-mail check. Patterns are ICU syntax, matched
// case-sensitively and without anchors over UTF-8 text (one character per code point).
class RegexUtil {
public:
    RegexUtil() = delete;

    // The two curly single quotation marks, U+2018 and U+2019.
    static const std::string_view OtherApostrophe;
    // Everything outside the 147 characters a nickname may hold; replacing matches by nothing keeps
    // only those.
    static const std::string_view AvailableCharacters;
    // A run of two or more white-space characters (the platform's \s: tab, line feed, vertical tab,
    // form feed, carriage return, U+0085 and the separators).
    static const std::string_view DoubleString;
    // A tag-like mark ("<b>", "</font color=x>") or a mark-up comment.
    static const std::string_view RemoveTags;
    // Any character other than an ASCII letter or digit.
    static const std::string_view ASCII;
    // A lower-case e-mail address somewhere in the text.
    static const std::string_view IsEmail;

    // True when pattern matches somewhere in text. Throws std::invalid_argument for a bad pattern.
    static bool IsMatch(std::string_view text, std::string_view pattern);
    // Every match of pattern replaced by replacement ("$1" refers to a group). Throws
    // std::invalid_argument for a bad pattern.
    static std::string Replace(std::string_view text, std::string_view pattern, std::string_view replacement);

    // The first stage of the nickname filter: curly apostrophes straightened, characters outside the
    // allowed set removed, white-space runs made one space, tag-like marks removed.
    static std::string GetAvailableCharacters(std::string_view s);
};

}  // namespace game
