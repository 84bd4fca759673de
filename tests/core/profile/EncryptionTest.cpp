/*
 * Fixes the stored form of an encrypted text and the way back from it. The first test rebuilds the
 * cipher text from the engine's own PBKDF2, AES and Base64 and compares it with Encrypt; the
 * others check lengths, round trips and failing input. A change to any of those steps would leave
 * texts that are already stored undecipherable.
 */
#include "core/profile/Encryption.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/testing/EngineTest.h"

namespace ZQ {
namespace {

class EncryptionTest : public engine::testing::EngineTest {};

TEST_F(EncryptionTest, StoredFormIsBase64OfAesUnderTheDerivedKey) {
    const std::string json = R"({"Profile":{"DisplayName":"x"}})";
    engine::Bytes key = engine::Pbkdf2::HmacSha1(engine::ToBytes(PROFILE_CIPHER_PASSPHRASE),
                                                 engine::ToBytes(PROFILE_CIPHER_SALT), 1000, 32);
    engine::Bytes cipher =
        engine::Aes::EncryptCbcZeroPadded(key, engine::ToBytes(PROFILE_CIPHER_IV), engine::ToBytes(json));
    EXPECT_EQ(Encryption::Encrypt(json), engine::Base64::Encode(cipher));
    EXPECT_EQ(std::string_view(PROFILE_CIPHER_SALT).size(), 32u) << "the salt's 32 characters are its bytes";
}

TEST_F(EncryptionTest, CipherLengthsFollowTheUtf8Length) {
    struct Case {
        std::size_t utf8Bytes;
        std::size_t base64Chars;
    };
    // Padding fills the last 16-byte block and adds nothing to a full one: 16 bytes stay one block
    // (24 characters), 33 bytes grow to 48 (64 characters).
    for (Case c : {Case{0, 0}, Case{1, 24}, Case{16, 24}, Case{32, 44}, Case{33, 64}, Case{48, 64}}) {
        EXPECT_EQ(Encryption::Encrypt(std::string(c.utf8Bytes, 'a')).size(), c.base64Chars) << c.utf8Bytes;
    }
    // Arabic letters take two bytes each: 16 letters are 32 bytes.
    std::string arabic;
    for (int i = 0; i < 16; ++i) arabic += "\xd8\xb3";
    EXPECT_EQ(Encryption::Encrypt(arabic).size(), 44u);
}

TEST_F(EncryptionTest, TextsComeBackUnchangedExceptTrailingNuls) {
    struct Case {
        std::string plain;
        std::string back;
    };
    // Zero padding cannot be told from nuls at the end of the text, so 13 bytes come back as 11,
    // while a nul in the middle stays.
    const Case cases[] = {
        {R"({"Profile":{"DisplayName":"زياد"},"Stats":{"Cash":10000}})",
         R"({"Profile":{"DisplayName":"زياد"},"Stats":{"Cash":10000}})"},
        {"exactly sixteen!", "exactly sixteen!"},
        {std::string("ends in nul\0\0", 13), "ends in nul"},
        {std::string("in\0side", 7), std::string("in\0side", 7)},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encryption::Decrypt(Encryption::Encrypt(c.plain)), c.back);
    }
}

TEST_F(EncryptionTest, DecryptFailsOnTextThatIsNotACipherText) {
    const std::string fifteenBytes = engine::Base64::Encode(engine::Bytes(15, 1));
    // The first two fail as Base64; the third decodes, but 15 bytes are not a whole block.
    for (const std::string& bad : {std::string("not base64!"), std::string("QUJD\n"), fifteenBytes}) {
        EXPECT_THROW(Encryption::Decrypt(bad), std::runtime_error) << bad;
    }
    // A block that was not made with this key deciphers to garbage without failing here.
    EXPECT_NO_THROW(Encryption::Decrypt(engine::Base64::Encode(engine::Bytes(16, 7))));
}

}  // namespace
}  // namespace ZQ
