#pragma once
// AES-256 in CBC mode without padding bytes of its own: enciphering fills the last block up
// with zero bytes (nothing is added to a whole last block), deciphering keeps every byte.
#include <optional>

#include "platform/crypto/Bytes.h"

namespace engine {

class Aes {
public:
    static constexpr std::size_t KeySize = 32;
    static constexpr std::size_t BlockSize = 16;

    // key: 32 bytes, iv: 16 bytes (std::invalid_argument otherwise).
    static Bytes EncryptCbcZeroPadded(const Bytes& key, const Bytes& iv, const Bytes& plain);
    // Nothing when the cipher text is not a whole number of blocks.
    static std::optional<Bytes> DecryptCbc(const Bytes& key, const Bytes& iv, const Bytes& cipher);
};

}  // namespace engine
