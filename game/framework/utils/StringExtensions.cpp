/*
 * Formats numbers, cuts and encodes UTF-8 text, and filters nicknames. Steps that count or
 * classify characters decode to UTF-32 first and encode back afterwards, so a cut cannot fall
 * inside a multi-byte sequence. The nickname filter starts from RegexUtil's result and narrows it
 * further.
 */
#include "game/framework/utils/StringExtensions.h"

#include <climits>
#include <stdexcept>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Bytes.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Unicode.h"
#include "game/framework/utils/RegexUtil.h"

namespace game {

namespace unicode = engine::unicode;

std::string StringExtensions::AsString(int number) {
    return std::to_string(number);
}

std::string StringExtensions::AsString(double number) {
    return engine::FormatNumber(number);
}

std::string StringExtensions::AsString(float number) {
    return engine::FormatNumber(number);
}

std::string StringExtensions::AsCommaString(float number) {
    return engine::Format("{0:#,###0}", number);
}

std::string StringExtensions::AsCommaString(int number) {
    return engine::Format("{0:#,###0}", number);
}

// Skips to the first digit and reads to the end of that run: "Level 12b3" gives 12. A sign is
// skipped like any other character, so "-5" gives 5.
int StringExtensions::ExtractFirstDigit(std::string_view stringContainingNumber) {
    const std::u32string text = unicode::ToCodePoints(stringContainingNumber);
    std::size_t start = 0;
    while (start < text.size() && !unicode::IsDigit(text[start])) {
        ++start;
    }
    long long value = 0;
    bool any = false;
    for (std::size_t i = start; i < text.size() && unicode::IsDigit(text[i]); ++i) {
        const char32_t c = text[i];
        // One such digit anywhere in the run discards the ASCII digits already read as well.
        if (c < U'0' || c > U'9') {
            return 0;  // a digit of another script: the run does not read as a number
        }
        value = value * 10 + (c - U'0');
        // Checked after every digit, so value is at most INT_MAX before the next multiplication
        // and the long long cannot overflow.
        if (value > INT_MAX) {
            return 0;
        }
        any = true;
    }
    return any ? static_cast<int>(value) : 0;
}

std::string StringExtensions::Truncate(std::string_view value, int maxLength) {
    if (maxLength < 0) {
        throw std::invalid_argument("Truncate: maxLength must not be negative");
    }
    const std::u32string text = unicode::ToCodePoints(value);
    // A text that is short enough is returned byte for byte, without the trip through code points.
    if (text.size() <= static_cast<std::size_t>(maxLength)) {
        return std::string(value);
    }
    return unicode::FromCodePoints(std::u32string_view(text).substr(0, static_cast<std::size_t>(maxLength)));
}

std::string StringExtensions::Trim(std::string_view value) {
    // ASCII white space only; a no-break space at either end stays.
    constexpr std::string_view kSpace = " \t\n\r\v\f";
    const std::size_t first = value.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    // The backward search cannot fail here, since first already found a character to keep.
    return std::string(value.substr(first, value.find_last_not_of(kSpace) - first + 1));
}

std::vector<std::string> StringExtensions::ChunksUpto(std::string_view str, int maxChunkSize) {
    if (maxChunkSize < 1) {
        throw std::invalid_argument("ChunksUpto: maxChunkSize must be at least 1");
    }
    const std::u32string text = unicode::ToCodePoints(str);
    const auto size = static_cast<std::size_t>(maxChunkSize);
    std::vector<std::string> pieces;
    // Division rounded up: 10 characters in pieces of 4 give (10 + 3) / 4 = 3 pieces, of 4, 4 and
    // 2.
    pieces.reserve((text.size() + size - 1) / size);
    for (std::size_t i = 0; i < text.size(); i += size) {
        pieces.push_back(unicode::FromCodePoints(std::u32string_view(text).substr(i, size)));
    }
    return pieces;
}

std::string StringExtensions::EncodeToBase64(std::string_view data) {
    return engine::crypto::Base64Encode(engine::crypto::AsBytes(data));
}

std::string StringExtensions::DecodeFromBase64(std::string_view data) {
    const auto bytes = engine::crypto::Base64Decode(data);
    if (!bytes) {
        throw std::invalid_argument("DecodeFromBase64: the text is not Base64");
    }
    // Decoding to code points and encoding again is what replaces malformed sequences, so the
    // result is valid UTF-8 even when the bytes were not.
    return unicode::FromCodePoints(unicode::ToCodePoints(engine::crypto::ToText(*bytes)));
}

namespace {

// Marks that the first stage lets through, such as "-" and "@", but that the final nickname may
// not hold.
bool IsNameMark(char32_t c) {
    static constexpr std::u32string_view kMarks = U"-!$%^&*()_+|~={}[]:;'<>?,./\\\"@`";
    return kMarks.find(c) != std::u32string_view::npos;
}

bool IsWhiteSpaceControlOrSurrogate(char32_t c) {
    return unicode::IsWhiteSpace(c) || unicode::IsControl(c) || unicode::IsSurrogate(c);
}

}  // namespace

std::string StringExtensions::RemoveUnsupportedCharacters(std::string_view input) {
    const std::u32string available = unicode::ToCodePoints(RegexUtil::GetAvailableCharacters(input));
    std::u32string text;
    text.reserve(available.size());
    for (char32_t c : available) {
        // Outside the basic plane a character is a surrogate pair in the platform's strings: both halves go.
        if (c > 0xFFFF || unicode::IsSurrogate(c) || IsNameMark(c)) {
            continue;
        }
        text.push_back(c);
    }
    // A name made of a single blank counts as empty.
    if (text.size() == 1 && IsWhiteSpaceControlOrSurrogate(text[0])) {
        return {};
    }
    // Dropping marks can leave two blanks at the end after the first stage has already joined
    // runs: "a - " becomes "a" and two spaces. One of them is removed, so a single trailing space
    // remains, and the text is returned without the category pass below.
    if (text.size() >= 2 && unicode::IsWhiteSpace(text[text.size() - 1]) &&
        unicode::IsWhiteSpace(text[text.size() - 2])) {
        text.pop_back();
        return unicode::FromCodePoints(text);
    }
    std::u32string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        const unicode::Category category = unicode::GetCategory(c);
        // The last pass goes by Unicode category rather than by a list of characters.
        if (category != unicode::Category::Control && category != unicode::Category::Surrogate &&
            category != unicode::Category::OtherNotAssigned) {
            out.push_back(c);
        }
    }
    return unicode::FromCodePoints(out);
}

}  // namespace game
