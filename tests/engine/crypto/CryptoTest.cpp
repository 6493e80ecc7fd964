/*
 * Compares the hashes, encodings and ciphers with published vectors and known results, then feeds
 * them damaged or malformed input. Binary results are mostly compared as hex text. Two kinds of
 * failure are kept apart: bad data gives an empty optional, while a key or IV of the wrong length
 * throws std::invalid_argument. Random keys serve where the exact output does not matter, only
 * whether it opens again.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/crypto/AesGcm.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Hash.h"
#include "engine/crypto/Random.h"
#include "engine/crypto/TripleDes.h"

namespace engine::crypto {
namespace {

// Invalid hex is recorded as a failure with its text, and the test goes on with empty bytes
// instead of ending in an exception from value().
Bytes Hex(std::string_view hex) {
    auto bytes = FromHex(hex);
    EXPECT_TRUE(bytes.has_value()) << hex;
    return bytes.value_or(Bytes{});
}

TEST(HashTest, Sha256Vectors) {
    EXPECT_EQ("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", ToHex(Sha256(AsBytes(""))));
    EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
              ToHex(Sha256(AsBytes("abc"))));
}

// RFC 4231 test cases 1, 2, 4 and 6.
TEST(HashTest, HmacSha256Rfc4231) {
    EXPECT_EQ("b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7",
              ToHex(HmacSha256(Bytes(20, 0x0b), AsBytes("Hi There"))));
    EXPECT_EQ("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843",
              ToHex(HmacSha256(AsBytes("Jefe"), AsBytes("what do ya want for nothing?"))));
    EXPECT_EQ("82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b",
              ToHex(HmacSha256(Hex("0102030405060708090a0b0c0d0e0f10111213141516171819"), Bytes(50, 0xcd))));
    // The key of 131 bytes is longer than SHA-256's 64-byte block, the case in which HMAC hashes
    // the key before using it.
    EXPECT_EQ("60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54",
              ToHex(HmacSha256(Bytes(131, 0xaa),
                               AsBytes("Test Using Larger Than Block-Size Key - Hash Key First"))));
    // An empty key and an empty message are valid input and still give a full 32-byte result.
    EXPECT_EQ(32u, HmacSha256({}, {}).size());
}

TEST(HashTest, HexRejectsBadInput) {
    // Parsing takes both letter cases, even mixed; writing gives lower case unless the second
    // argument is true.
    EXPECT_EQ((Bytes{0x0a, 0xbc}), FromHex("0aBC"));
    EXPECT_EQ("0ABC", ToHex(Bytes{0x0a, 0xbc}, true));
    // An odd number of digits leaves half a byte over, and z is not a hex digit. Both reject the
    // whole text.
    EXPECT_FALSE(FromHex("abc").has_value());
    EXPECT_FALSE(FromHex("zz").has_value());
}

TEST(Base64Test, Rfc4648Vectors) {
    // The lengths 1 to 6 go twice through the three endings: two padding signs, one, none. The
    // last row is UTF-8 with bytes above 127, and its encoding contains a slash.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"Zo\xC3\xAB \xE2\x82\xA9", "Wm/DqyDigqk="},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(encoded, Base64Encode(AsBytes(plain)));
        const auto decoded = Base64Decode(encoded);
        // Ends the test here on failure, because the next line dereferences the optional.
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(plain, ToText(*decoded));
    }
    // Holds each byte value once, zero included. 256 bytes are 85 groups of three and one byte
    // over, so the round trip also goes through padding.
    const Bytes all = [] {
        Bytes b;
        for (int i = 0; i < 256; ++i)
            b.push_back(static_cast<std::uint8_t>(i));
        return b;
    }();
    EXPECT_EQ(all, Base64Decode(Base64Encode(all)));
    // A line break between groups is skipped, as in wrapped Base64 text.
    EXPECT_EQ("foobar", ToText(Base64Decode("Zm9v\r\nYmFy").value()));
}

TEST(Base64Test, DecodeRejectsMalformedText) {
    // The texts break different rules: a length that is not a multiple of four, padding too early
    // or too long, data after padding, a foreign sign, and the - and _ of the URL alphabet, which
    // this decoder does not take.
    for (const char* bad :
         {"Zg=", "Zg=a", "Z===", "=Zg=", "Zm9v!A==", "Zm9vY", "Zm-v", "Zm_v", "====", "Zg==Zg=="}) {
        EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
    }
}

// NIST SP 800-67 example keys and plaintext; one block with a zero IV is the plain block cipher.
TEST(TripleDesTest, NistBlocks) {
    // 24 bytes hold three DES keys of 8 bytes each, one for each pass of the cipher.
    const Bytes key = Hex("0123456789ABCDEF23456789ABCDEF01456789ABCDEF0123");
    const Bytes zeroIv(8, 0);
    const std::pair<const char*, const char*> blocks[] = {
        {"The qufc", "a826fd8ce53b855f"},
        {"k brown ", "cce21c8112256fe6"},
        {"fox jump", "68d5c05dd9b6b900"},
    };
    for (const auto& [plain, cipher] : blocks) {
        const Bytes out = TripleDesEncrypt(key, zeroIv, AsBytes(plain));
        ASSERT_EQ(16u, out.size());  // a whole block of padding follows
        // Only the first block is compared, since the second one is padding chained onto it.
        EXPECT_EQ(cipher, ToHex(ByteView(out).first(8)));
    }
}

TEST(TripleDesTest, MatchesThePlatformCipher) {
    // Written by the platform's Triple-DES (CBC, PKCS7) for this key, IV and text.
    const Bytes key(AsBytes("passphrase-for-tests0000").begin(), AsBytes("passphrase-for-tests0000").end());
    const Bytes iv(AsBytes("passphra").begin(), AsBytes("passphra").end());
    // The 21 bytes of text get 3 bytes of padding, which makes three blocks: 24 bytes, or 48 hex
    // digits.
    const Bytes cipher = TripleDesEncrypt(key, iv, AsBytes("hello world, sixteen+"));
    EXPECT_EQ("7ccd06db60dbd8e208b50330bcf3a52c1d92298e6f31cb07", ToHex(cipher));
    EXPECT_EQ("hello world, sixteen+", ToText(TripleDesDecrypt(key, iv, cipher).value()));
    // Empty text encrypts to one block of pure padding, so decrypting it gives a value that is
    // present and empty. Empty ciphertext is another matter and is an error.
    EXPECT_EQ(Bytes{}, TripleDesDecrypt(key, iv, TripleDesEncrypt(key, iv, {})).value());
}

TEST(TripleDesTest, BadInputIsAnError) {
    const Bytes key = RandomBytes(24);
    const Bytes iv = RandomBytes(8);
    // A block that decrypts to eight zero bytes has an impossible padding byte.
    const Bytes zeros = TripleDesEncrypt(key, iv, Bytes(8, 0));
    // Eight zero bytes encrypt to two blocks. Keeping just the first cuts off the real padding, so
    // the last decrypted byte is 0, outside the 1 to 8 that PKCS7 allows for this block size.
    EXPECT_FALSE(TripleDesDecrypt(key, iv, ByteView(zeros).first(8)).has_value());
    EXPECT_FALSE(TripleDesDecrypt(key, iv, Bytes(12, 1)).has_value());  // not whole blocks
    // Padding adds at least one byte, so no valid ciphertext is empty.
    EXPECT_FALSE(TripleDesDecrypt(key, iv, {}).has_value());
    // A wrong key or IV length is a mistake of the caller and not of the data, so it throws, here
    // for 23 bytes instead of 24 and below for an IV of 16 instead of 8.
    EXPECT_THROW(TripleDesEncrypt(Bytes(23, 1), iv, {}), std::invalid_argument);
    EXPECT_THROW(TripleDesDecrypt(key, Bytes(16, 1), zeros), std::invalid_argument);
}

// The published AES-GCM test cases 13 to 16 (256-bit keys).
TEST(AesGcmTest, PublishedVectors) {
    const Bytes zeroKey(32, 0);
    const Bytes zeroNonce(12, 0);
    // Without any text there is still a tag, which depends on the key and nonce.
    auto empty = AesGcmEncrypt(zeroKey, zeroNonce, {});
    EXPECT_TRUE(empty.ciphertext.empty());
    EXPECT_EQ("530f8afbc74536b9a963b4f1c4cb738b", ToHex(empty.tag));

    auto block = AesGcmEncrypt(zeroKey, zeroNonce, Bytes(16, 0));
    EXPECT_EQ("cea7403d4d606b6e074ec5d3baf39d18", ToHex(block.ciphertext));
    EXPECT_EQ("d0d1c8a799996bf0265b98b5d48ab919", ToHex(block.tag));

    const Bytes key = Hex("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308");
    const Bytes nonce = Hex("cafebabefacedbaddecaf888");
    const Bytes plain =
        Hex("d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
            "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255");
    auto full = AesGcmEncrypt(key, nonce, plain);
    // The tag is computed over the ciphertext, so a wrong ciphertext would show here too.
    EXPECT_EQ("b094dac5d93471bdec1a502270e3cc6c", ToHex(full.tag));

    const Bytes aad = Hex("feedfacedeadbeeffeedfacedeadbeefabaddad2");
    // 60 bytes are three blocks of 16 and one of 12, which covers a last block that is not full.
    const Bytes shorter(plain.begin(), plain.begin() + 60);
    auto withAad = AesGcmEncrypt(key, nonce, shorter, aad);
    EXPECT_EQ("76fc6ece0f4e1768cddf8853bb2d551b", ToHex(withAad.tag));
    EXPECT_EQ(shorter, AesGcmDecrypt(key, nonce, withAad.ciphertext, withAad.tag, aad));
}

TEST(AesGcmTest, SealOpenDetectsTampering) {
    const Bytes key = RandomBytes(32);
    const Bytes sealed = AesGcmSeal(key, AsBytes("token-value"), AsBytes("name"));
    // The sealed form carries a 12-byte nonce, 11 bytes of ciphertext, as long as the text, and a
    // 16-byte tag: 39 bytes in all.
    ASSERT_EQ(12u + 11u + 16u, sealed.size());
    EXPECT_EQ("token-value", ToText(AesGcmOpen(key, sealed, AsBytes("name")).value()));
    EXPECT_NE(sealed, AesGcmSeal(key, AsBytes("token-value"), AsBytes("name")));  // fresh nonce each time

    // Flips one bit in each of the 39 bytes in turn, so nonce, ciphertext and tag are each shown
    // to be covered.
    for (size_t i = 0; i < sealed.size(); ++i) {
        Bytes bad = sealed;
        bad[i] ^= 0x01;
        EXPECT_FALSE(AesGcmOpen(key, bad, AsBytes("name")).has_value()) << "flipped byte " << i;
    }
    // The associated data is not stored in the sealed bytes. Whoever opens them must pass the same
    // value that was used for sealing.
    EXPECT_FALSE(AesGcmOpen(key, sealed, AsBytes("other")).has_value());
    EXPECT_FALSE(AesGcmOpen(RandomBytes(32), sealed, AsBytes("name")).has_value());
    // Nonce and tag alone take 12 + 16 = 28 bytes, so 27 cannot be a sealed value, even of empty
    // text.
    EXPECT_FALSE(AesGcmOpen(key, ByteView(sealed).first(27)).has_value());
    // AES itself knows 16-byte keys, but sealing refuses them.
    EXPECT_THROW(AesGcmSeal(Bytes(16, 0), {}), std::invalid_argument);
}

TEST(RandomTest, UuidsAreVersionFourAndDistinct) {
    // The fixed 4 is the version digit. The class [89ab] is the variant: its top two bits must be
    // 10, which leaves 8, 9, a or b.
    const std::regex hyphens("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    const std::regex digits("^[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}$");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string a = NewUuid();
        const std::string b = NewUuid(UuidFormat::Digits);
        EXPECT_TRUE(std::regex_match(a, hyphens)) << a;
        EXPECT_TRUE(std::regex_match(b, digits)) << b;
        seen.insert(a);
        seen.insert(b);
    }
    // 200 rounds add two texts each, and any repeat would make the set smaller than 400.
    EXPECT_EQ(400u, seen.size());
    EXPECT_EQ(64u, RandomBytes(64).size());
    EXPECT_NE(RandomBytes(16), RandomBytes(16));
}

}  // namespace
}  // namespace engine::crypto
