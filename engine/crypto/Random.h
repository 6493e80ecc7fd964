#pragma once

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

// Bytes from the system's cryptographic generator; throws std::runtime_error if it fails.
Bytes RandomBytes(size_t count);

enum class UuidFormat {
    Hyphens,  // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"
    Digits,   // 32 digits, no hyphens
};

// A random (version 4) UUID in lower-case hexadecimal.
std::string NewUuid(UuidFormat format = UuidFormat::Hyphens);

}  // namespace engine::crypto
