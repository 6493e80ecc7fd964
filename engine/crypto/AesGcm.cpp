/*
 * Wraps OpenSSL's EVP interface for AES-GCM in one-shot calls. Init checks the sizes and prepares
 * a context for either direction; encryption and decryption then feed the associated data, the
 * body and the tag in the order GCM needs. AesGcmSeal and AesGcmOpen add a packed format on top,
 * with the nonce in front and the tag at the end. Bad key or nonce sizes throw, while data that
 * fails authentication comes back as nullopt.
 */
#include "engine/crypto/AesGcm.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "engine/crypto/Random.h"

namespace engine::crypto {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const EVP_CIPHER* CipherFor(ByteView key) {
    switch (key.size()) {
        case 16:
            return EVP_aes_128_gcm();
        case 24:
            return EVP_aes_192_gcm();
        case 32:
            return EVP_aes_256_gcm();
        default:
            throw std::invalid_argument("AES-GCM key must be 16, 24 or 32 bytes");
    }
}

CipherContext Init(ByteView key, ByteView nonce, bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(key);
    // OpenSSL's default GCM nonce length is 12 bytes and no other length is configured here, so
    // the size must match exactly.
    if (nonce.size() != kAesGcmNonceSize)
        throw std::invalid_argument("AES-GCM nonce must be 12 bytes");
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), nonce.data(), encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("AES-GCM is not available");
    }
    return ctx;
}

// The null output pointer tells OpenSSL that this input is only authenticated, not encrypted. It
// has to precede the body; empty data skips the call and counts as success.
bool AddAad(EVP_CIPHER_CTX* ctx, ByteView aad) {
    int len = 0;
    return aad.empty() || EVP_CipherUpdate(ctx, nullptr, &len, aad.data(), static_cast<int>(aad.size())) == 1;
}

}  // namespace

// The ciphertext is as long as the plaintext, since GCM adds no padding. The caller must not reuse
// a nonce with the same key, as that breaks GCM's guarantees.
AesGcmCiphertext AesGcmEncrypt(ByteView key, ByteView nonce, ByteView plain, ByteView aad) {
    CipherContext ctx = Init(key, nonce, true);
    AesGcmCiphertext result;
    result.ciphertext.resize(plain.size());
    result.tag.resize(kAesGcmTagSize);
    int len = 0;
    if (!AddAad(ctx.get(), aad) ||
        (!plain.empty() && EVP_CipherUpdate(ctx.get(), result.ciphertext.data(), &len, plain.data(),
                                            static_cast<int>(plain.size())) != 1) ||
        EVP_CipherFinal_ex(ctx.get(), result.ciphertext.data() + len, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kAesGcmTagSize, result.tag.data()) != 1) {
        throw std::runtime_error("AES-GCM encryption failed");
    }
    return result;
}

std::optional<Bytes> AesGcmDecrypt(ByteView key, ByteView nonce, ByteView ciphertext, ByteView tag,
                                   ByteView aad) {
    if (tag.size() != kAesGcmTagSize)
        return std::nullopt;
    CipherContext ctx = Init(key, nonce, false);
    Bytes plain(ciphertext.size());
    int len = 0;
    // The control call takes a non-const pointer, so the tag is passed as a mutable copy.
    Bytes tagCopy(tag.begin(), tag.end());
    if (!AddAad(ctx.get(), aad) ||
        (!ciphertext.empty() && EVP_CipherUpdate(ctx.get(), plain.data(), &len, ciphertext.data(),
                                                 static_cast<int>(ciphertext.size())) != 1) ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kAesGcmTagSize, tagCopy.data()) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), plain.data() + len, &len) != 1) {
        return std::nullopt;
    }
    return plain;
}

Bytes AesGcmSeal(ByteView key, ByteView plain, ByteView aad) {
    if (key.size() != kAesGcmKeySize)
        throw std::invalid_argument("AES-256-GCM key must be 32 bytes");
    const Bytes nonce = RandomBytes(kAesGcmNonceSize);
    const AesGcmCiphertext sealed = AesGcmEncrypt(key, nonce, plain, aad);
    Bytes out;
    out.reserve(nonce.size() + sealed.ciphertext.size() + sealed.tag.size());
    out.insert(out.end(), nonce.begin(), nonce.end());
    out.insert(out.end(), sealed.ciphertext.begin(), sealed.ciphertext.end());
    out.insert(out.end(), sealed.tag.begin(), sealed.tag.end());
    return out;
}

std::optional<Bytes> AesGcmOpen(ByteView key, ByteView sealed, ByteView aad) {
    if (key.size() != kAesGcmKeySize)
        throw std::invalid_argument("AES-256-GCM key must be 32 bytes");
    // The shortest valid input is 28 bytes, a nonce and a tag around an empty body. Below that,
    // the unsigned subtraction for the body length would wrap; 33 bytes leave a body of 5.
    if (sealed.size() < kAesGcmNonceSize + kAesGcmTagSize)
        return std::nullopt;
    const ByteView nonce = sealed.first(kAesGcmNonceSize);
    const ByteView tag = sealed.last(kAesGcmTagSize);
    const ByteView body = sealed.subspan(kAesGcmNonceSize, sealed.size() - kAesGcmNonceSize - kAesGcmTagSize);
    return AesGcmDecrypt(key, nonce, body, tag, aad);
}

}  // namespace engine::crypto
