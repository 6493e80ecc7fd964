/*
 * Walks a JSON text once, by recursive descent, and turns it into handler calls in text order.
 * Scan builds a scanner for one text, Value picks the reader from the first byte, and Object and
 * Array call Value again for what they hold. The methods share one read position, which moves
 * forward only, and each returns false to unwind the whole descent. A flag set by Syntax tells a
 * malformed text from a handler that stopped. Strings reach the handler as views, either into the
 * text or into a shared decode buffer.
 */
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/text/HexDigit.h"

namespace game {

// A strict JSON reader that streams events to a handler, without building a tree; fast enough to read
// a level on the main thread. A number that no double or 64-bit integer holds (99999999999999999999,
// 1e999, 1e-999) comes as number_integer(0, false). The handler offers null(), boolean(bool),
// number_integer(int64, inRange),
// number_float(double), string(string_view), start_object(), key(string_view), end_object(),
// start_array(), end_array(); each returns false to stop. Nesting is bounded, so hostile text cannot
// exhaust the stack.
class JsonScanner {
public:
    // The outermost container has depth 1, so 64 nested arrays are read and the 65th bracket fails
    // before its start event is sent.
    static constexpr int kMaxDepth = 64;

    // True when the whole text was read. False with `syntaxError` set for text that is not JSON, or
    // with it empty when the handler stopped.
    template <class Handler>
    static bool Scan(std::string_view text, Handler& handler, std::string& syntaxError) {
        JsonScanner scanner(text);
        scanner.SkipSpace();
        if (!scanner.Value(handler, 0)) {
            // Without the flag the handler itself stopped the scan, and the caller's string is
            // left as it was.
            if (scanner.syntax_)
                syntaxError = scanner.message_ + " at byte " + std::to_string(scanner.pos_);
            return false;
        }
        scanner.SkipSpace();
        // The handler has already received the complete value here, so what it collected counts
        // only once Scan has returned true.
        if (scanner.pos_ != text.size()) {
            syntaxError = "text after the value at byte " + std::to_string(scanner.pos_);
            return false;
        }
        return true;
    }

private:
    explicit JsonScanner(std::string_view text) : text_(text) {}

    // Returns false so that a caller can record the error and leave in one statement; the reported
    // byte is wherever pos_ stands at that moment.
    bool Syntax(const char* message) {
        syntax_ = true;
        message_ = message;
        return false;
    }
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return text_[pos_]; }
    // The cast keeps UTF-8 bytes from 0x80 up from comparing as negative where char is signed.
    // Other control bytes, such as a form feed, reach the loop, which steps over the four JSON
    // blanks only and leaves them for the caller to reject.
    void SkipSpace() {
        // Most tokens follow their neighbour directly or after one blank.
        if (AtEnd() || static_cast<unsigned char>(Peek()) > ' ')
            return;
        const char* p = text_.data() + pos_;
        const char* end = text_.data() + text_.size();
        while (p != end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
            ++p;
        pos_ = static_cast<std::size_t>(p - text_.data());
    }

    // Expects blanks to be skipped already. The depth is that of the enclosing container, 0 at the
    // top, and only Object and Array raise it.
    template <class Handler>
    bool Value(Handler& h, int depth) {
        if (AtEnd())
            return Syntax("unexpected end");
        switch (Peek()) {
            case '{':
                return Object(h, depth + 1);
            case '[':
                return Array(h, depth + 1);
            case '"': {
                std::string_view s;
                if (!String(s))
                    return false;
                return h.string(s);
            }
            case 't':
                // The handler is called only once the word has matched. What follows is not
                // checked here: in "truex" the value is reported first, then the caller rejects
                // the x.
                return Literal("true") && h.boolean(true);
            case 'f':
                return Literal("false") && h.boolean(false);
            case 'n':
                return Literal("null") && h.null();
            default:
                return Number(h);
        }
    }

    template <class Handler>
    bool Object(Handler& h, int depth) {
        if (depth > kMaxDepth)
            return Syntax("nesting too deep");
        ++pos_;
        if (!h.start_object())
            return false;
        SkipSpace();
        // The empty object is settled before the loop, because inside it a name must come next;
        // that is why {"a":1,} fails with "expected a member name".
        if (!AtEnd() && Peek() == '}') {
            ++pos_;
            return h.end_object();
        }
        for (;;) {
            SkipSpace();
            if (AtEnd() || Peek() != '"')
                return Syntax("expected a member name");
            // The name may be a view into buffer_, which the next escaped text overwrites, so the
            // handler gets it before the value is read and must copy it to keep it. Repeated names
            // are passed on each time.
            std::string_view name;
            if (!String(name))
                return false;
            if (!h.key(name))
                return false;
            SkipSpace();
            if (AtEnd() || Peek() != ':')
                return Syntax("expected ':'");
            ++pos_;
            SkipSpace();
            if (!Value(h, depth))
                return false;
            SkipSpace();
            if (AtEnd())
                return Syntax("unexpected end");
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == '}') {
                ++pos_;
                return h.end_object();
            }
            return Syntax("expected ',' or '}'");
        }
    }

    template <class Handler>
    bool Array(Handler& h, int depth) {
        if (depth > kMaxDepth)
            return Syntax("nesting too deep");
        ++pos_;
        if (!h.start_array())
            return false;
        SkipSpace();
        // As with objects, only an empty array may close here. After a comma Value must find
        // something, so [1,] ends in Number with "unexpected character".
        if (!AtEnd() && Peek() == ']') {
            ++pos_;
            return h.end_array();
        }
        for (;;) {
            SkipSpace();
            if (!Value(h, depth))
                return false;
            SkipSpace();
            if (AtEnd())
                return Syntax("unexpected end");
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == ']') {
                ++pos_;
                return h.end_array();
            }
            return Syntax("expected ',' or ']'");
        }
    }

    bool Literal(std::string_view word) {
        // substr cuts the length at the end of the text, so a text ending in "tr" compares unequal
        // instead of being read past its end.
        if (text_.substr(pos_, word.size()) != word)
            return Syntax("unknown literal");
        pos_ += word.size();
        return true;
    }

    template <class Handler>
    bool Number(Handler& h) {
        // Whole numbers of up to 18 digits (every number a level holds) are read as they are scanned.
        {
            // This quick pass works on its own pointers and moves pos_ only on success, so the
            // general reader below can start again at the sign.
            const char* p = text_.data() + pos_;
            const char* end = text_.data() + text_.size();
            const bool negative = p != end && *p == '-';
            const char* digits = p + (negative ? 1 : 0);
            const char* q = digits;
            std::int64_t v = 0;
            // Eighteen digits reach at most 999999999999999999, well inside 64 bits, so the sum
            // cannot overflow and needs no check.
            while (q != end && *q >= '0' && *q <= '9' && q - digits < 18) {
                v = v * 10 + (*q - '0');
                ++q;
            }
            // JSON allows no leading zeros. "007" goes to the general reader, which takes the
            // first 0 as the number and leaves the second for the caller to reject.
            const bool leadingZero = q - digits > 1 && *digits == '0';
            // The byte after the digits decides: a point or exponent makes it a float, and a
            // further digit means there are more than 18. Both need the general reader.
            if (q != digits && !leadingZero &&
                (q == end || (*q != '.' && *q != 'e' && *q != 'E' && (*q < '0' || *q > '9')))) {
                pos_ = static_cast<std::size_t>(q - text_.data());
                return h.number_integer(negative ? -v : v, true);
            }
        }
        const std::size_t start = pos_;
        if (!AtEnd() && Peek() == '-')
            ++pos_;
        if (AtEnd() || Peek() < '0' || Peek() > '9')
            return Syntax("unexpected character");
        if (Peek() == '0') {
            ++pos_;
        } else {
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9')
                ++pos_;
        }
        // The form decides the event, not the value: 100 comes as an integer, but 1e2 and 100.0
        // come as number_float(100).
        bool integral = true;
        if (!AtEnd() && Peek() == '.') {
            integral = false;
            ++pos_;
            if (AtEnd() || Peek() < '0' || Peek() > '9')
                return Syntax("digits expected after '.'");
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9')
                ++pos_;
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            integral = false;
            ++pos_;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-'))
                ++pos_;
            if (AtEnd() || Peek() < '0' || Peek() > '9')
                return Syntax("digits expected in exponent");
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9')
                ++pos_;
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        if (integral) {
            std::int64_t v = 0;
            // Integers of 19 digits or more end up here: 9223372036854775807 still fits, while
            // 9223372036854775808 is out of range and is reported as such, not as a syntax error.
            auto [ptr, ec] = std::from_chars(first, last, v);
            if (ec == std::errc::result_out_of_range)
                return h.number_integer(0, false);
            if (ec != std::errc() || ptr != last)
                return Syntax("bad number");
            return h.number_integer(v, true);
        }
        double d = 0;
        // from_chars ignores the locale, so the decimal separator is a point on every device.
        auto [ptr, ec] = std::from_chars(first, last, d);
        if (ec == std::errc::result_out_of_range)
            return h.number_integer(0, false);
        if (ec != std::errc() || ptr != last)
            return Syntax("bad number");
        return h.number_float(d);
    }

    // A string without escapes is a view into the text; one with escapes is decoded into buffer_.
    // Inlined: member names and short texts are most of a level.
    [[gnu::always_inline]] bool String(std::string_view& out) {
        // pos_ stands on the opening quote. On success it ends just past the closing one, and the
        // view leaves both quotes out.
        ++pos_;
        const std::size_t start = pos_;
        const char* p = text_.data() + pos_;
        const char* end = text_.data() + text_.size();
        while (p != end) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"') {
                pos_ = static_cast<std::size_t>(p - text_.data());
                out = text_.substr(start, pos_ - start);
                ++pos_;
                return true;
            }
            // The first backslash ends the search for a plain view, since the decoded text will
            // differ from the source bytes.
            if (c == '\\')
                break;
            if (c < 0x20) {
                pos_ = static_cast<std::size_t>(p - text_.data());
                return Syntax("control character in a text");
            }
            ++p;
        }
        pos_ = static_cast<std::size_t>(p - text_.data());
        if (pos_ >= text_.size())
            return Syntax("unterminated text");
        return Escaped(start, out);
    }

    // The rest of a text from its first backslash on, decoded into buffer_.
    [[gnu::noinline]] bool Escaped(std::size_t start, std::string_view& out) {
        // The bytes before the backslash have been checked already and are copied as they are; for
        // ab\n the buffer starts as "ab". Assigning drops the previous escaped text, so views
        // handed out earlier are no longer valid.
        buffer_.assign(text_.data() + start, pos_ - start);
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                out = buffer_;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                return Syntax("control character in a text");
            if (c != '\\') {
                buffer_ += c;
                ++pos_;
                continue;
            }
            // A text that ends right after a backslash leaves the loop and is reported as
            // unterminated.
            if (++pos_ >= text_.size())
                break;
            const char e = text_[pos_++];
            switch (e) {
                case '"':
                    buffer_ += '"';
                    break;
                case '\\':
                    buffer_ += '\\';
                    break;
                case '/':
                    buffer_ += '/';
                    break;
                case 'b':
                    buffer_ += '\b';
                    break;
                case 'f':
                    buffer_ += '\f';
                    break;
                case 'n':
                    buffer_ += '\n';
                    break;
                case 'r':
                    buffer_ += '\r';
                    break;
                case 't':
                    buffer_ += '\t';
                    break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!Hex4(cp))
                        return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (text_.substr(pos_, 2) != "\\u")
                            return Syntax("lone surrogate");
                        pos_ += 2;
                        if (!Hex4(low))
                            return false;
                        if (low < 0xDC00 || low > 0xDFFF)
                            return Syntax("lone surrogate");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        // A low half with no high half before it is no character and has no valid
                        // UTF-8 form.
                        return Syntax("lone surrogate");
                    }
                    AppendUtf8(cp);
                    break;
                }
                default:
                    return Syntax("bad escape");
            }
        }
        return Syntax("unterminated text");
    }

    // Reads the four digits after the u. The length is checked once up front, so the loop can
    // index without testing for the end.
    bool Hex4(std::uint32_t& out) {
        if (pos_ + 4 > text_.size())
            return Syntax("bad \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = engine::HexDigitValue(text_[pos_++]);
            if (digit < 0)
                return Syntax("bad \\u escape");
            out = out << 4 | static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    // Writes one to four bytes, six bits in each byte after the first: U+00E9 becomes 0xC3 0xA9.
    // Code point 0 adds a real zero byte, so handlers must go by the view's length.
    void AppendUtf8(std::uint32_t cp) {
        if (cp < 0x80) {
            buffer_ += static_cast<char>(cp);
        } else if (cp < 0x800) {
            buffer_ += static_cast<char>(0xC0 | (cp >> 6));
            buffer_ += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            buffer_ += static_cast<char>(0xE0 | (cp >> 12));
            buffer_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            buffer_ += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            buffer_ += static_cast<char>(0xF0 | (cp >> 18));
            buffer_ += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            buffer_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            buffer_ += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Not owned: the caller's text must outlive the scan and any plain view the handler keeps.
    std::string_view text_;
    std::size_t pos_ = 0;
    bool syntax_ = false;
    std::string message_;
    // Shared by all escaped names and texts of a scan, so it holds only the latest one.
    std::string buffer_;
};

}  // namespace game
