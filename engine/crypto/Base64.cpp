/*
 * Converts bytes to padded Base64 text and back, using the standard alphabet. Encoding turns each
 * three bytes into four characters; decoding skips spaces, tabs and line breaks, then rejects
 * other malformed text with nullopt.
 */
#include "engine/crypto/Base64.h"

namespace engine::crypto {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}  // namespace

std::string Base64Encode(ByteView data) {
    std::string out;
    // Rounds up to whole groups of four characters: 4 bytes give 6 / 3 * 4 = 8.
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        const uint32_t v = uint32_t{data[i]} << 16 | uint32_t{data[i + 1]} << 8 | data[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = data.size() - i;
    if (rest > 0) {
        // One or two bytes remain, and the missing low bits stay zero. The single byte 77 gives
        // indexes 19 and 16, so the output is "TQ==".
        uint32_t v = uint32_t{data[i]} << 16;
        if (rest == 2)
            v |= uint32_t{data[i + 1]} << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            clean += c;
    }
    if (clean.size() % 4 != 0)
        return std::nullopt;
    // At most two trailing '=' are counted as padding; a third one stays among the data characters
    // and fails in the loop.
    size_t padding = 0;
    if (!clean.empty() && clean.back() == '=')
        ++padding;
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=')
        ++padding;

    Bytes out;
    out.reserve(clean.size() / 4 * 3);
    const size_t dataChars = clean.size() - padding;
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < dataChars; ++i) {
        const int v = Value(clean[i]);
        if (v < 0)
            return std::nullopt;  // includes a '=' before the end
        // Collects six bits per character and emits a byte once eight are there. For "TQ==", 19
        // and 16 make 1232 with 12 bits; shifting right by 4 gives 77, and the last four bits are
        // dropped.
        acc = acc << 6 | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(acc >> bits));
            // Keeps only the bits not yet emitted, so the accumulator stays small however long the
            // text is.
            acc &= (1u << bits) - 1;
        }
    }
    return out;
}

}  // namespace engine::crypto
