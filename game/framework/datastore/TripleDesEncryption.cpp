/*
 * Derives the key and IV from a passphrase once, at construction, and passes them to the engine's
 * Triple-DES for both directions. A failed decryption becomes an exception, so callers never
 * receive partial plain text.
 */
#include "game/framework/datastore/TripleDesEncryption.h"

#include <stdexcept>

#include "engine/crypto/TripleDes.h"

namespace game {

namespace {
// Pads with the character '0', not a zero byte: for length 8, "abc" gives "abc00000" and
// "abcdefghij" gives "abcdefgh". Existing files depend on this exact rule.
std::vector<std::uint8_t> Padded(const std::string& input, std::size_t length) {
    std::string text = input;
    if (text.size() < length) {
        text.append(length - text.size(), '0');
    }
    text.resize(length);
    return {text.begin(), text.end()};
}
}  // namespace

TripleDesEncryption::TripleDesEncryption(const std::string& passphrase)
    : key_(MakeKey(passphrase)), iv_(MakeIV(passphrase)) {}

std::vector<std::uint8_t> TripleDesEncryption::MakeKey(const std::string& input) {
    return Padded(input, KeyLength);
}

std::vector<std::uint8_t> TripleDesEncryption::MakeIV(const std::string& input) {
    return Padded(input, IVLength);
}

std::vector<std::uint8_t> TripleDesEncryption::Decrypt(const std::vector<std::uint8_t>& bytes) const {
    auto plain = engine::crypto::TripleDesDecrypt(key_, iv_, bytes);
    if (!plain) {
        throw std::runtime_error("legacy store: bad length or padding");
    }
    return std::move(*plain);
}

std::vector<std::uint8_t> TripleDesEncryption::Encrypt(const std::vector<std::uint8_t>& bytes) const {
    return engine::crypto::TripleDesEncrypt(key_, iv_, bytes);
}

}  // namespace game
