#include "core/profile/Encryption.h"

#include <stdexcept>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Pbkdf2.h"

namespace ZQ {
namespace {

constexpr int Iterations = 1000;

// The pass phrase and salt are fixed for the build, so the key is derived once, on first use,
// and kept in memory for the run; it is never logged or written anywhere.
const engine::Bytes& Key() {
    static const engine::Bytes key =
        engine::Pbkdf2::HmacSha1(engine::ToBytes(PROFILE_CIPHER_PASSPHRASE), engine::ToBytes(PROFILE_CIPHER_SALT),
                                 Iterations, engine::Aes::KeySize);
    return key;
}

engine::Bytes InitialisationVector() { return engine::ToBytes(PROFILE_CIPHER_IV); }

}  // namespace

std::string Encryption::Encrypt(std::string_view plainText) {
    engine::Bytes cipher =
        engine::Aes::EncryptCbcZeroPadded(Key(), InitialisationVector(), engine::ToBytes(plainText));
    return engine::Base64::Encode(cipher);
}

std::string Encryption::Decrypt(std::string_view encryptedText) {
    std::optional<engine::Bytes> cipher = engine::Base64::Decode(encryptedText);
    if (!cipher) throw std::runtime_error("The stored text is not valid Base64.");
    std::optional<engine::Bytes> plain = engine::Aes::DecryptCbc(Key(), InitialisationVector(), *cipher);
    if (!plain) throw std::runtime_error("The cipher text is not a whole number of 16-byte blocks.");
    std::string text(plain->begin(), plain->end());
    text.erase(text.find_last_not_of('\0') + 1);
    return text;
}

}  // namespace ZQ
