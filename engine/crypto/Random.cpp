/*
 * Draws random bytes from OpenSSL and formats sixteen of them as a UUID.
 */
#include "engine/crypto/Random.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "engine/crypto/Hash.h"

namespace engine::crypto {

Bytes RandomBytes(size_t count) {
    Bytes out(count);
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("the random generator failed");
    }
    return out;
}

std::string NewUuid(UuidFormat format) {
    Bytes b = RandomBytes(16);
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string hex = ToHex(b);
    if (format == UuidFormat::Hyphens) {
        // Hyphens go in from the back, so each insertion leaves the smaller offsets valid; the 32
        // digits become 36 characters.
        for (const size_t pos : {20, 16, 12, 8})
            hex.insert(pos, 1, '-');
    }
    return hex;
}

}  // namespace engine::crypto
