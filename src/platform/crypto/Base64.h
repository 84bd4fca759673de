#pragma once
// Base64 with the standard alphabet and "=" padding, no line breaks.
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace engine {

class Base64 {
public:
    static std::string Encode(const Bytes& data);
    // Strict: nothing unless the text is exactly what Encode writes for some bytes (length a
    // multiple of 4, alphabet characters only, padding only at the end, unused bits zero).
    static std::optional<Bytes> Decode(std::string_view text);
};

}  // namespace engine
