#pragma once

#include <optional>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

constexpr size_t kSha256Size = 32;

Bytes Sha256(ByteView data);
Bytes HmacSha256(ByteView key, ByteView data);

// Two digits per byte.
std::string ToHex(ByteView bytes, bool upperCase = false);
// Accepts either case; nullopt for an odd length or a non-hex character.
std::optional<Bytes> FromHex(std::string_view hex);

}  // namespace engine::crypto
