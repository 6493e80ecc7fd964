/*
 * Runs ICU regular expressions over UTF-8 text. Input is converted to ICU's UTF-16 strings,
 * matched with a pattern from a shared cache of compiled ones, and replaced text is converted
 * back. The nickname stage chains four replacements, each working on what the one before left, so
 * their order is part of the result.
 */
#include "game/framework/utils/RegexUtil.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace game {

const std::string_view RegexUtil::OtherApostrophe = "[\\u2018\\u2019]";
const std::string_view RegexUtil::AvailableCharacters =
    "[^A-Za-z0-9 !$%&'()+,\\-./:;=?\\\\_~@`"
    "¡ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜßàáâãäçèéêëìíîïñòóôõöùúûüÿŸčĞğİıŒœŞş₩"
    "₽"
    "]";
const std::string_view RegexUtil::DoubleString = "[\\t\\n\\x{0B}\\f\\r\\x{85}\\p{Z}]{2,}";
// Patterns are compiled with flags 0, so the dot stops at a line end: a comment spread over two
// lines does not match, and neither does an upper-case "<B>".
const std::string_view RegexUtil::RemoveTags = "<\\/?[a-z][a-z0-9]*[^<>]*>|<!--.*?-->";
const std::string_view RegexUtil::ASCII = "[^a-zA-Z0-9]";
const std::string_view RegexUtil::IsEmail =
    "[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
    "@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?";

namespace {

icu::UnicodeString FromUtf8(std::string_view text) {
    // ICU turns malformed UTF-8 into U+FFFD here instead of failing.
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Compiled patterns, kept for the run: the filter runs on every keystroke of the name field.
const icu::RegexPattern& Compiled(std::string_view pattern) {
    static std::mutex mutex;
    // Entries are never removed and each pattern sits behind its own pointer, so the returned
    // reference stays valid after the lock is released. std::less<> lets find take the string_view
    // without building a string.
    static std::map<std::string, std::unique_ptr<icu::RegexPattern>, std::less<>> cache;
    std::lock_guard<std::mutex> guard(mutex);
    if (auto it = cache.find(pattern); it != cache.end()) {
        return *it->second;
    }
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(FromUtf8(pattern), 0, parseError, status));
    // Throws before the emplace, so a bad pattern is not cached and fails again on each call.
    if (U_FAILURE(status) || !compiled) {
        throw std::invalid_argument("bad regular expression at offset " + std::to_string(parseError.offset) +
                                    ": " + std::string(pattern) + " (" + u_errorName(status) + ")");
    }
    return *cache.emplace(std::string(pattern), std::move(compiled)).first->second;
}

icu::UnicodeString ReplaceAll(const icu::UnicodeString& text, std::string_view pattern,
                              const icu::UnicodeString& replacement) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(Compiled(pattern).matcher(text, status));
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("regular expression matcher failed: ") + u_errorName(status));
    }
    // In the replacement "$" and the backslash are special; a reference to a group the pattern
    // lacks sets status and ends in the exception below.
    icu::UnicodeString out = matcher->replaceAll(replacement, status);
    if (U_FAILURE(status)) {
        throw std::invalid_argument(std::string("bad replacement text: ") + u_errorName(status));
    }
    return out;
}

}  // namespace

bool RegexUtil::IsMatch(std::string_view text, std::string_view pattern) {
    // Kept in a named local because the matcher refers to this string rather than copying it; a
    // temporary would be gone before find runs.
    const icu::UnicodeString subject = FromUtf8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(Compiled(pattern).matcher(subject, status));
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("regular expression matcher failed: ") + u_errorName(status));
    }
    const bool found = matcher->find(status);
    // An error during the search itself counts as no match, while a failure to create the matcher
    // throws.
    return U_SUCCESS(status) && found;
}

std::string RegexUtil::Replace(std::string_view text, std::string_view pattern,
                               std::string_view replacement) {
    return ToUtf8(ReplaceAll(FromUtf8(text), pattern, FromUtf8(replacement)));
}

std::string RegexUtil::GetAvailableCharacters(std::string_view s) {
    icu::UnicodeString text = FromUtf8(s);
    // Must come before the next step: the allowed set holds only the straight apostrophe, so curly
    // ones would be deleted instead of converted.
    text = ReplaceAll(text, OtherApostrophe, icu::UnicodeString(u"'"));
    // Tabs and line breaks are outside the set and vanish without leaving a space: "a", tab, "b"
    // becomes "ab".
    text = ReplaceAll(text, AvailableCharacters, icu::UnicodeString());
    // Runs after the removal because that can bring spaces together: "a # b" loses the "#",
    // leaving two spaces, which become one.
    text = ReplaceAll(text, DoubleString, icu::UnicodeString(u" "));
    text = ReplaceAll(text, RemoveTags, icu::UnicodeString());
    return ToUtf8(text);
}

}  // namespace game
