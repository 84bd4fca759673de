/*
 * Derives a key of the requested length from a password and salt with OpenSSL's PBKDF2 over
 * HMAC-SHA1.
 */
#include "platform/crypto/Pbkdf2.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace engine {

Bytes Pbkdf2::HmacSha1(const Bytes& password, const Bytes& salt, int iterations, std::size_t length) {
    Bytes key(length);
    // OpenSSL returns 1 on success; otherwise this throws and no key is returned.
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                          key.data()) != 1) {
        throw std::runtime_error("PBKDF2 failed");
    }
    return key;
}

}  // namespace engine
