#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The cipher of the legacy store file: Triple-DES, CBC, PKCS7, with key and IV made from a passphrase
// that is a setting of the build.
class TripleDesEncryption {
public:
    static constexpr std::size_t KeyLength = 24;
    static constexpr std::size_t IVLength = 8;

    explicit TripleDesEncryption(const std::string& passphrase);

    // The passphrase's ASCII bytes padded on the right with '0' and cut to the length.
    static std::vector<std::uint8_t> MakeKey(const std::string& input);
    static std::vector<std::uint8_t> MakeIV(const std::string& input);

    // Throws std::runtime_error on a bad length or padding.
    std::vector<std::uint8_t> Decrypt(const std::vector<std::uint8_t>& bytes) const;
    std::vector<std::uint8_t> Encrypt(const std::vector<std::uint8_t>& bytes) const;

private:
    std::vector<std::uint8_t> key_;
    std::vector<std::uint8_t> iv_;
};

}  // namespace game
