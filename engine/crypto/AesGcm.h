#pragma once

#include <optional>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

constexpr size_t kAesGcmKeySize = 32;
constexpr size_t kAesGcmNonceSize = 12;
constexpr size_t kAesGcmTagSize = 16;

struct AesGcmCiphertext {
    Bytes ciphertext;
    Bytes tag;
};

// AES-GCM with an explicit 12-byte nonce; the key is 16, 24 or 32 bytes (AES-128/192/256).
// Wrong key or nonce sizes throw std::invalid_argument.
AesGcmCiphertext AesGcmEncrypt(ByteView key, ByteView nonce, ByteView plain, ByteView aad = {});
// nullopt when the tag does not match (tampered data, wrong key or wrong associated data).
std::optional<Bytes> AesGcmDecrypt(ByteView key, ByteView nonce, ByteView ciphertext, ByteView tag,
                                   ByteView aad = {});

// AES-256-GCM with a fresh random nonce: the result is nonce || ciphertext || tag.
Bytes AesGcmSeal(ByteView key, ByteView plain, ByteView aad = {});
std::optional<Bytes> AesGcmOpen(ByteView key, ByteView sealed, ByteView aad = {});

}  // namespace engine::crypto
