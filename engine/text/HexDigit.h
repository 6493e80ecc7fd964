#pragma once

namespace engine {

// The value of one hexadecimal digit (0-9, a-f, A-F), or -1 for any other character: the one reading of
// hex text for byte strings, colours and escapes.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace engine
