/*
 * Encrypts and decrypts whole buffers with Triple-DES through OpenSSL's cipher interface. Both
 * public functions go through Run, which throws for wrong key or IV sizes and returns nullopt when
 * the cipher rejects the data; encryption turns that nullopt into an exception, and decryption
 * hands it to the caller.
 */
#include "engine/crypto/TripleDes.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace engine::crypto {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<Bytes> Run(ByteView key, ByteView iv, ByteView input, bool encrypt) {
    if (key.size() != 24 && key.size() != 16) {
        throw std::invalid_argument("Triple-DES key must be 16 or 24 bytes");
    }
    if (iv.size() != kTripleDesBlockSize) {
        throw std::invalid_argument("Triple-DES IV must be 8 bytes");
    }
    const EVP_CIPHER* cipher = key.size() == 24 ? EVP_des_ede3_cbc() : EVP_des_ede_cbc();
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("Triple-DES is not available");
    }
    // Padding adds 1 to 8 bytes, so one extra block is enough: 16 plain bytes encrypt to 24.
    Bytes out(input.size() + kTripleDesBlockSize);
    int written = 0;
    int total = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) !=
        1) {
        return std::nullopt;
    }
    total = written;
    // The final call writes the last block after what the update produced; when decrypting, it is
    // also where wrong padding shows up.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &written) != 1) {
        return std::nullopt;
    }
    total += written;
    // Cuts the buffer to the bytes really written, which after decryption excludes the padding.
    out.resize(static_cast<size_t>(total));
    return out;
}

}  // namespace

Bytes TripleDesEncrypt(ByteView key, ByteView iv, ByteView plain) {
    auto out = Run(key, iv, plain, true);
    if (!out)
        throw std::runtime_error("Triple-DES encryption failed");
    return *out;
}

std::optional<Bytes> TripleDesDecrypt(ByteView key, ByteView iv, ByteView cipher) {
    // Encryption yields at least one block even for empty input, so an empty cipher text cannot be
    // valid.
    if (cipher.empty() || cipher.size() % kTripleDesBlockSize != 0)
        return std::nullopt;
    return Run(key, iv, cipher, false);
}

}  // namespace engine::crypto
