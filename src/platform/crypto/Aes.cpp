/*
 * Enciphers and deciphers with AES-256-CBC through OpenSSL. Both directions share Run, which
 * checks the key and vector sizes and throws if OpenSSL fails; the public methods see to it that
 * the input is whole blocks.
 */
#include "platform/crypto/Aes.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace engine {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Bytes Run(bool encrypt, const Bytes& key, const Bytes& iv, const Bytes& input) {
    if (key.size() != Aes::KeySize) throw std::invalid_argument("AES-256 needs a 32-byte key");
    if (iv.size() != Aes::BlockSize) throw std::invalid_argument("AES-CBC needs a 16-byte initialisation vector");
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("AES set-up failed");
    }
    // Without this, OpenSSL would add its own padding when enciphering and demand it when
    // deciphering.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    Bytes output(input.size() + Aes::BlockSize);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
        throw std::runtime_error("AES failed");
    }
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

}  // namespace

Bytes Aes::EncryptCbcZeroPadded(const Bytes& key, const Bytes& iv, const Bytes& plain) {
    Bytes padded = plain;
    // Rounds up to whole blocks: 20 bytes become 32, 16 stay 16 and empty stays empty.
    padded.resize((plain.size() + BlockSize - 1) / BlockSize * BlockSize, 0);
    return Run(true, key, iv, padded);
}

// The zero fill stays in the result, so the caller must know the real length.
std::optional<Bytes> Aes::DecryptCbc(const Bytes& key, const Bytes& iv, const Bytes& cipher) {
    if (cipher.size() % BlockSize != 0) return std::nullopt;
    return Run(false, key, iv, cipher);
}

}  // namespace engine
