#pragma once
// The stored form of the player profile: UTF-8 text enciphered with AES-256-CBC under a key
// derived by PBKDF2-HMAC-SHA1 from the build's pass phrase and salt, then Base64.
#include <string>
#include <string_view>

namespace ZQ {

class Encryption {
public:
    static std::string Encrypt(std::string_view plainText);
    // Throws std::runtime_error when the text is not valid Base64 or not a whole number of
    // cipher blocks. Trailing NUL characters of the deciphered text are removed.
    static std::string Decrypt(std::string_view encryptedText);
};

}  // namespace ZQ
