/*
 * Names the byte buffer type and copies text into one, byte for byte.
 */
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

}  // namespace engine
