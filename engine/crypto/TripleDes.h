#pragma once

#include <optional>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

constexpr size_t kTripleDesKeySize = 24;
constexpr size_t kTripleDesBlockSize = 8;

// Triple-DES (EDE) in CBC mode with PKCS7 padding. The key is 24 bytes (or 16 for two-key EDE),
// the IV 8 bytes; other sizes throw std::invalid_argument.
Bytes TripleDesEncrypt(ByteView key, ByteView iv, ByteView plain);
// nullopt when the length is not a whole number of blocks or the padding is wrong.
std::optional<Bytes> TripleDesDecrypt(ByteView key, ByteView iv, ByteView cipher);

}  // namespace engine::crypto
