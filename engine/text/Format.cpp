/*
 * Expands a composite template in one left-to-right pass that alternates between copying literal
 * text and reading one item. The item's index picks an argument, the argument turns itself into
 * text under the item's format, and the padded result joins the output. A bad template or index
 * throws where it is met, so a caller gets either the whole text or an exception.
 */
#include "engine/text/Format.h"

namespace engine {

namespace {

// Tested after each digit, so an index or width under construction stays below 10,000,000 and
// cannot overflow an int.
constexpr int kLimit = 1'000'000;

[[noreturn]] void Malformed(std::string_view format, size_t pos, const char* why) {
    throw FormatError("Input string was not in a correct format (" + std::string(why) + " at " +
                      std::to_string(pos) + "): \"" + std::string(format) + "\"");
}

}  // namespace

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    const size_t len = format.size();
    size_t pos = 0;
    for (;;) {
        while (pos < len) {
            const char ch = format[pos++];
            if (ch == '}') {
                if (pos < len && format[pos] == '}') {
                    ++pos;
                } else {
                    Malformed(format, pos - 1, "unmatched '}'");
                }
            } else if (ch == '{') {
                if (pos < len && format[pos] == '{') {
                    ++pos;
                } else {
                    // Step back onto the '{' so that the end-of-text test below still sees an
                    // item, even when '{' is the last character.
                    --pos;
                    break;
                }
            }
            out += ch;
        }
        if (pos == len)
            break;

        const size_t itemStart = pos++;
        if (pos == len || format[pos] < '0' || format[pos] > '9')
            Malformed(format, itemStart, "expected an index");
        int index = 0;
        while (pos < len && format[pos] >= '0' && format[pos] <= '9') {
            index = index * 10 + (format[pos++] - '0');
            if (index >= kLimit)
                Malformed(format, itemStart, "index too large");
        }
        if (static_cast<size_t>(index) >= args.size()) {
            throw FormatError("Index " + std::to_string(index) + " in \"" + std::string(format) +
                              "\" is not below the number of arguments (" + std::to_string(args.size()) +
                              ")");
        }
        while (pos < len && format[pos] == ' ')
            ++pos;

        bool leftAlign = false;
        int width = 0;
        if (pos < len && format[pos] == ',') {
            ++pos;
            while (pos < len && format[pos] == ' ')
                ++pos;
            // The minus only selects the side; the width itself stays non-negative, and a digit
            // must follow the sign directly.
            if (pos < len && format[pos] == '-') {
                leftAlign = true;
                ++pos;
            }
            if (pos == len || format[pos] < '0' || format[pos] > '9')
                Malformed(format, itemStart, "bad alignment");
            while (pos < len && format[pos] >= '0' && format[pos] <= '9') {
                width = width * 10 + (format[pos++] - '0');
                if (width >= kLimit)
                    Malformed(format, itemStart, "alignment too large");
            }
        }
        while (pos < len && format[pos] == ' ')
            ++pos;

        std::string_view itemFormat;
        if (pos < len && format[pos] == ':') {
            const size_t start = ++pos;
            // The format runs to the first '}', so braces cannot be escaped inside an item:
            // "{0:N2}}}" is the item "{0:N2}" followed by a literal '}'.
            while (pos < len && format[pos] != '}') {
                if (format[pos] == '{')
                    Malformed(format, pos, "'{' inside a format item");
                ++pos;
            }
            itemFormat = format.substr(start, pos - start);
        }
        if (pos == len || format[pos] != '}')
            Malformed(format, itemStart, "unclosed format item");
        ++pos;

        const std::string text = args[static_cast<size_t>(index)].ToString(itemFormat);
        // Alignment counts characters, not bytes: skip UTF-8 continuation bytes.
        int chars = 0;
        // A continuation byte has the form 10xxxxxx, so "é" takes two bytes but counts once and
        // gets four spaces at width 5.
        for (const unsigned char c : text) {
            if ((c & 0xC0) != 0x80)
                ++chars;
        }
        // Text wider than the alignment is kept whole, never cut.
        const int pad = width > chars ? width - chars : 0;
        if (!leftAlign)
            out.append(static_cast<size_t>(pad), ' ');
        out += text;
        if (leftAlign)
            out.append(static_cast<size_t>(pad), ' ');
    }
    return out;
}

}  // namespace engine
