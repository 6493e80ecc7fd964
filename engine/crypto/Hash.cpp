/*
 * Wraps OpenSSL's one-shot SHA-256 and HMAC calls and converts bytes to and from hexadecimal text.
 * A digest that OpenSSL cannot compute throws, while malformed hexadecimal input is reported as
 * nullopt.
 */
#include "engine/crypto/Hash.h"
#include "engine/text/HexDigit.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace engine::crypto {

Bytes Sha256(ByteView data) {
    // Sized up front because OpenSSL writes the digest straight into this memory.
    Bytes out(kSha256Size);
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &len, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return out;
}

Bytes HmacSha256(ByteView key, ByteView data) {
    Bytes out(kSha256Size);
    unsigned int len = 0;
    // An empty key must still be a valid pointer for OpenSSL.
    static const std::uint8_t kEmpty = 0;
    if (HMAC(EVP_sha256(), key.empty() ? &kEmpty : key.data(), static_cast<int>(key.size()), data.data(),
             data.size(), out.data(), &len) == nullptr) {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    return out;
}

std::string ToHex(ByteView bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        // High half first: the byte 0x3C gives '3' and then 'c', or 'C' in upper case.
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

std::optional<Bytes> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0)
        return std::nullopt;
    // Empty input passes the length check and gives an empty vector, not nullopt.
    Bytes out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigitValue(hex[i]);
        const int lo = HexDigitValue(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // For "1f", hi is 1 and lo is 15, so the byte is 1 * 16 + 15 = 31.
        out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    }
    return out;
}

}  // namespace engine::crypto
