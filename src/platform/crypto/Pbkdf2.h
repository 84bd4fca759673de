#pragma once
// Key derivation from a pass phrase (RFC 2898).
#include "platform/crypto/Bytes.h"

namespace engine {

class Pbkdf2 {
public:
    static Bytes HmacSha1(const Bytes& password, const Bytes& salt, int iterations, std::size_t length);
};

}  // namespace engine
