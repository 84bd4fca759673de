/*
 * Checks key derivation, AES in CBC mode and Base64 against known vectors, then at their edges.
 * Binary values are written as hex text and turned into bytes by Hex, so expected and actual
 * results compare as plain byte lists. Malformed ciphertext or Base64 text gives an empty result,
 * whereas a key of the wrong size throws.
 */
#include <string>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/testing/EngineTest.h"

namespace engine {
namespace {

// Reads two digits per byte, so "603d" gives 0x60, 0x3d. A lone last digit is dropped, and stoi
// throws on a pair that doesn't start with a hex digit.
Bytes Hex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

class CryptoTest : public testing::EngineTest {};

TEST_F(CryptoTest, Pbkdf2MatchesTheReferenceVectors) {
    struct Case {
        const char* password;
        const char* salt;
        int iterations;
        const char* key;
    };
    const Case cases[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
    };
    for (const Case& c : cases) {
        Bytes expected = Hex(c.key);
        // The expected key also sets the length asked for. The last row wants 25 bytes, more than
        // the 20 one SHA-1 block yields, so it needs a second block, cut short.
        EXPECT_EQ(Pbkdf2::HmacSha1(ToBytes(c.password), ToBytes(c.salt), c.iterations, expected.size()), expected);
    }
}

TEST_F(CryptoTest, AesCbcMatchesTheReferenceVectorAndPadsWithZeros) {
    const Bytes key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = Hex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    const Bytes cipher = Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");
    EXPECT_EQ(Aes::EncryptCbcZeroPadded(key, iv, plain), cipher) << "a whole last block gets no padding";
    EXPECT_EQ(Aes::DecryptCbc(key, iv, cipher), plain);

    struct Case {
        std::size_t plainSize;
        std::size_t cipherSize;
    };
    // Sizes round up to the next multiple of 16: 17 bytes take 32 and 33 take 48, while empty
    // input stays empty.
    for (Case c : {Case{0, 0}, Case{1, 16}, Case{15, 16}, Case{17, 32}, Case{33, 48}}) {
        Bytes text(c.plainSize, 0x41);
        Bytes enciphered = Aes::EncryptCbcZeroPadded(key, iv, text);
        ASSERT_EQ(enciphered.size(), c.cipherSize);
        Bytes back = *Aes::DecryptCbc(key, iv, enciphered);
        Bytes expected = text;
        expected.resize(c.cipherSize, 0);  // the zero padding stays: nothing is removed
        EXPECT_EQ(back, expected);
    }
    // One byte short of a block and one byte over: ciphertext must be whole blocks.
    EXPECT_FALSE(Aes::DecryptCbc(key, iv, Bytes(15)));
    EXPECT_FALSE(Aes::DecryptCbc(key, iv, Bytes(17)));
    EXPECT_THROW(Aes::EncryptCbcZeroPadded(Bytes(16), iv, plain), std::invalid_argument);
}

TEST_F(CryptoTest, Base64EncodesAndDecodesStrictly) {
    // Lengths 0 to 6 meet each remainder by three twice or more, and so each amount of padding:
    // two signs, one or none.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(ToBytes(plain)), encoded);
        EXPECT_EQ(Base64::Decode(encoded), ToBytes(plain));
    }
    Bytes all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
    // The bits split into 62, 63 and 60, which brings in both non-letter signs of the standard
    // alphabet.
    EXPECT_EQ(Base64::Encode(Bytes{0xfb, 0xff}), "+/8=");

    // Besides wrong padding, spaces and the URL alphabet, this covers unused bits that aren't
    // zero: "Zh==" would yield the same byte as "Zg==", so accepting it would give one value two
    // spellings.
    for (const char* bad : {"Zg=", "Zg", "Zg==Zg==", "Zh==", "Zm9=", "Zm9v\n", "Zm 9v", "====", "Z===", "Zm-v", "Zm_v",
                            "Zm9v===="}) {
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    }
}

}  // namespace
}  // namespace engine
