/*
 * Parses JSON one character at a time so that the work can stop between any two characters and
 * resume later. Step feeds characters to Consume, which acts on the current mode; all progress
 * lives in members, so nothing is lost between calls. Open containers wait on a stack with the key
 * being filled, and a finished value goes through CompleteValue, which puts it into the innermost
 * container or makes it the root. The first error goes through Fail and ends the parse for good.
 */
#include "game/framework/net/JsonSliceParser.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/text/HexDigit.h"
#include "engine/text/Unicode.h"

namespace game {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Deliberately loose: it only decides where a number token ends, so "1-2" is gathered whole and
// then refused by IsJsonNumber.
bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(const std::string& s, bool& isInteger) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
        }
        return i > start;
    };
    if (i < s.size() && s[i] == '-') {
        ++i;
    }
    // A leading zero stands alone: for "012" the scan stops after the 0, and the length test at
    // the end refuses the rest.
    if (i < s.size() && s[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    isInteger = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        // A fraction or exponent makes the value floating even when it is whole, as in 1.0 or 1e3.
        isInteger = false;
        if (!digits()) {
            return false;
        }
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        isInteger = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        if (!digits()) {
            return false;
        }
    }
    return i == s.size();
}

}  // namespace

JsonSliceParser::JsonSliceParser(std::string text) : text_(std::move(text)) {
    // The ordinary parse skips a byte-order mark too.
    if (text_.rfind("\xEF\xBB\xBF", 0) == 0) {
        pos_ = 3;
    }
}

// Returns false so that callers can fail and leave in one statement. The position is the index of
// the character being consumed, since Step advances only after Consume succeeds; at the end of the
// text it is the text's length.
bool JsonSliceParser::Fail(std::string message) {
    status_ = Status::Failed;
    error_ = std::move(message) + " at " + std::to_string(pos_);
    return false;
}

// Runs until the text ends, an error occurs or sliceOver returns true; an empty sliceOver means no
// pauses. Running as the result asks for another call, while calls after Done or Failed change
// nothing.
JsonSliceParser::Status JsonSliceParser::Step(const std::function<bool()>& sliceOver) {
    std::size_t sinceCheck = 0;
    while (status_ == Status::Running && pos_ < text_.size()) {
        if (text_[pos_] == '\0') {
            Fail("NUL byte in the text");
            return status_;
        }
        if (!Consume(text_[pos_])) {
            return status_;
        }
        ++pos_;
        // The callback may read a clock, so it is asked only once per kCheckInterval characters.
        // The count starts anew with each call, so every slice makes progress even if its budget
        // is already spent.
        if (sliceOver && ++sinceCheck >= kCheckInterval) {
            sinceCheck = 0;
            // With no characters left the pause is skipped, and the closing checks below run in
            // this same call.
            if (pos_ < text_.size() && sliceOver()) {
                return status_;
            }
        }
    }
    if (status_ != Status::Running) {
        return status_;
    }
    // The end of the text.
    if (mode_ == Mode::Number) {
        if (!FinishNumber()) {
            return status_;
        }
    }
    if (mode_ == Mode::End) {
        status_ = Status::Done;
    } else if (mode_ == Mode::String || mode_ == Mode::Escape || mode_ == Mode::Unicode) {
        Fail("unterminated string");
    } else {
        Fail("unexpected end of input");
    }
    return status_;
}

// Works in two stages. Strings, escapes, numbers and literals come first because a blank is
// content, an error or an end mark there; in the other modes blanks are dropped before the second
// switch looks at the structure.
bool JsonSliceParser::Consume(char c) {
    switch (mode_) {
        case Mode::String: {
            // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as
            // control characters without this cast.
            const auto u = static_cast<unsigned char>(c);
            if (pendingHighSurrogate_ != 0 && c != '\\') {
                return Fail("lone high surrogate");
            }
            if (c == '"') {
                return FinishString();
            }
            if (c == '\\') {
                mode_ = Mode::Escape;
                return true;
            }
            if (u < 0x20) {
                return Fail("control character in string");
            }
            token_ += c;
            return true;
        }
        case Mode::Escape: {
            if (pendingHighSurrogate_ != 0 && c != 'u') {
                return Fail("lone high surrogate");
            }
            // Set before the switch because most escapes are one character long; only 'u'
            // overrides it to gather four digits.
            mode_ = Mode::String;
            switch (c) {
                case '"':
                    token_ += '"';
                    return true;
                case '\\':
                    token_ += '\\';
                    return true;
                case '/':
                    token_ += '/';
                    return true;
                case 'b':
                    token_ += '\b';
                    return true;
                case 'f':
                    token_ += '\f';
                    return true;
                case 'n':
                    token_ += '\n';
                    return true;
                case 'r':
                    token_ += '\r';
                    return true;
                case 't':
                    token_ += '\t';
                    return true;
                case 'u':
                    mode_ = Mode::Unicode;
                    unicodeValue_ = 0;
                    unicodeDigits_ = 0;
                    return true;
                default:
                    return Fail("invalid escape");
            }
        }
        case Mode::Unicode: {
            const int digit = engine::HexDigitValue(c);
            if (digit < 0) {
                return Fail("invalid \\u escape");
            }
            // Gathers four hex digits, high digit first: for 00e9 the value goes 0, 0, 14, then 14
            // * 16 + 9 = 233.
            unicodeValue_ = unicodeValue_ * 16 + static_cast<unsigned>(digit);
            if (++unicodeDigits_ < 4) {
                return true;
            }
            mode_ = Mode::String;
            return AppendCodePoint(unicodeValue_);
        }
        case Mode::Number:
            if (IsNumberChar(c)) {
                token_ += c;
                return true;
            }
            if (!FinishNumber()) {
                return false;
            }
            // The character that ended the number belongs to what follows, like the comma in
            // "[12,3]", so it is consumed again in the new mode. FinishNumber has already left
            // Number mode, so this goes only one level deep.
            return Consume(c);
        case Mode::Literal:
            if (c != literal_[literalIndex_]) {
                return Fail("invalid literal");
            }
            // The terminating NUL of the literal marks a full match. The input cannot match it by
            // itself, since Step refuses NUL characters first.
            if (literal_[++literalIndex_] == '\0') {
                // A default value is JSON null, so only true and false need setting.
                engine::Json value;
                if (literal_[0] == 't') {
                    value = true;
                } else if (literal_[0] == 'f') {
                    value = false;
                }
                return CompleteValue(std::move(value));
            }
            return true;
        default:
            break;
    }
    if (IsBlank(c)) {
        return true;
    }
    switch (mode_) {
        case Mode::Value:
            return StartValue(c);
        case Mode::ValueOrClose:
            // This mode exists only right after '[', which is why "[]" is accepted but "[1,]" is
            // not: a comma leads to Value, where a closing bracket is an error. KeyOrClose and Key
            // divide the work in the same way for objects.
            return c == ']' ? Close(c) : StartValue(c);
        case Mode::KeyOrClose:
            if (c == '}') {
                return Close(c);
            }
            [[fallthrough]];
        case Mode::Key:
            if (c != '"') {
                return Fail("object key expected");
            }
            mode_ = Mode::String;
            stringIsKey_ = true;
            token_.clear();
            return true;
        case Mode::Colon:
            if (c != ':') {
                return Fail("':' expected");
            }
            mode_ = Mode::Value;
            return true;
        case Mode::CommaOrClose:
            if (c == ',') {
                // The stack is not empty here, because CompleteValue enters this mode only with a
                // container open.
                mode_ = stack_.back().value.is_object() ? Mode::Key : Mode::Value;
                return true;
            }
            if (c == ']' || c == '}') {
                return Close(c);
            }
            return Fail("',' or a closing bracket expected");
        case Mode::End:
            return Fail("text after the end of the root");
        default:
            return Fail("unexpected state");
    }
}

bool JsonSliceParser::StartValue(char c) {
    // The same bound as every other JSON read: a deeper tree could not be walked safely.
    if ((c == '{' || c == '[') && stack_.size() >= static_cast<std::size_t>(engine::kMaxJsonDepth)) {
        return Fail("JSON nests deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels");
    }
    switch (c) {
        case '{':
            // The new container stays on the stack, unattached to its parent, until Close hands it
            // over complete.
            stack_.push_back({engine::Json::object(), {}});
            mode_ = Mode::KeyOrClose;
            return true;
        case '[':
            stack_.push_back({engine::Json::array(), {}});
            mode_ = Mode::ValueOrClose;
            return true;
        case '"':
            mode_ = Mode::String;
            stringIsKey_ = false;
            token_.clear();
            return true;
        case 't':
            literal_ = "true";
            break;
        case 'f':
            literal_ = "false";
            break;
        case 'n':
            literal_ = "null";
            break;
        default:
            if (c == '-' || (c >= '0' && c <= '9')) {
                mode_ = Mode::Number;
                // Replaces whatever an earlier number left in the token, as FinishNumber does not
                // clear it.
                token_.assign(1, c);
                return true;
            }
            return Fail(c == ']' || c == '}' ? "closing bracket without an open container"
                                             : "value expected");
    }
    mode_ = Mode::Literal;
    // The first letter was matched by the switch above, so comparison goes on from the second.
    literalIndex_ = 1;
    return true;
}

bool JsonSliceParser::Close(char c) {
    if (stack_.empty()) {
        return Fail("closing bracket without an open container");
    }
    const bool isObject = stack_.back().value.is_object();
    // Both sides must agree: for "[1}" the left is true and isObject is false, so the bracket is
    // refused.
    if ((c == '}') != isObject) {
        return Fail("mismatched closing bracket");
    }
    // Moved out before the pop, which destroys the frame. After the pop the parent is on top, and
    // that is where CompleteValue stores the value.
    engine::Json value = std::move(stack_.back().value);
    stack_.pop_back();
    return CompleteValue(std::move(value));
}

// Takes a finished value of any kind, scalar or closed container. With nothing open it is the
// root, and then only blanks may follow.
bool JsonSliceParser::CompleteValue(engine::Json value) {
    if (stack_.empty()) {
        root_ = std::move(value);
        mode_ = Mode::End;
        return true;
    }
    Frame& top = stack_.back();
    if (top.value.is_array()) {
        top.value.push_back(std::move(value));
    } else {
        // A repeated key keeps the last value, as the ordinary parse does.
        top.value[top.key] = std::move(value);
    }
    mode_ = Mode::CommaOrClose;
    return true;
}

bool JsonSliceParser::AppendCodePoint(unsigned codePoint) {
    if (pendingHighSurrogate_ != 0) {
        if (codePoint < 0xDC00 || codePoint > 0xDFFF) {
            return Fail("lone high surrogate");
        }
        // Joins the two halves, each giving ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200
        // = 0x1F600.
        codePoint = 0x10000 + ((pendingHighSurrogate_ - 0xD800) << 10) + (codePoint - 0xDC00);
        pendingHighSurrogate_ = 0;
    } else if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
        pendingHighSurrogate_ = codePoint;
        return true;
    } else if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
        return Fail("lone low surrogate");
    }
    // An escaped zero is legal content, unlike a raw NUL in the text, which Step refuses.
    if (codePoint == 0) {
        token_ += '\0';
    } else {
        token_ += engine::unicode::FromCodePoint(static_cast<char32_t>(codePoint));
    }
    return true;
}

bool JsonSliceParser::FinishString() {
    // Checked on the whole token because raw bytes arrive one by one, and a multi-byte character
    // can only be judged once complete.
    if (!engine::unicode::IsValidUtf8(token_)) {
        return Fail("invalid UTF-8 in string");
    }
    if (stringIsKey_) {
        stack_.back().key = std::move(token_);
        // A moved-from string has no specified content, so it is emptied explicitly before its
        // next use.
        token_.clear();
        mode_ = Mode::Colon;
        return true;
    }
    engine::Json value = std::move(token_);
    token_.clear();
    return CompleteValue(std::move(value));
}

// Picks the narrowest fitting form: negative integers as int64, other integers as uint64, the rest
// as double. This keeps large ids exact, where a double would round them above 2^53.
bool JsonSliceParser::FinishNumber() {
    bool isInteger = false;
    if (!IsJsonNumber(token_, isInteger)) {
        return Fail("invalid number");
    }
    const char* first = token_.data();
    const char* last = first + token_.size();
    if (isInteger) {
        if (token_[0] == '-') {
            std::int64_t v = 0;
            // An integer beyond 64 bits is not an error: from_chars reports it out of range and
            // the code falls through to the double. So 18446744073709551615 stays exact, and
            // 18446744073709551616 becomes floating.
            if (std::from_chars(first, last, v).ec == std::errc()) {
                return CompleteValue(engine::Json(v));
            }
        } else {
            std::uint64_t v = 0;
            if (std::from_chars(first, last, v).ec == std::errc()) {
                return CompleteValue(engine::Json(v));
            }
        }
    }
    const double d = std::strtod(token_.c_str(), nullptr);
    // Refuses values too large for a double, such as 1e400, which strtod turns into infinity.
    if (!std::isfinite(d)) {
        return Fail("number overflow");
    }
    return CompleteValue(engine::Json(d));
}

}  // namespace game
