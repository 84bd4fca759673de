/*
 * Turns bytes into Base64 text and back, three bytes to four characters, through a shared 24-bit
 * group. Decode reverses Alphabet with a table built at compile time and returns nothing for
 * malformed text.
 */
#include "platform/crypto/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside the alphabet map to -1, including '=', so padding in a wrong place fails like
// any other bad character.
constexpr std::array<int, 256> DecodeTable() {
    std::array<int, 256> table{};
    for (int& value : table) value = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(Alphabet[i])] = i;
    return table;
}

}  // namespace

std::string Base64::Encode(const Bytes& data) {
    std::string text;
    text.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < data.size(); i += 3) {
        // The last group may hold one or two bytes; the missing ones count as zero bits and show
        // as '='.
        const std::size_t n = std::min<std::size_t>(3, data.size() - i);
        std::uint32_t group = static_cast<std::uint32_t>(data[i]) << 16;
        if (n > 1) group |= static_cast<std::uint32_t>(data[i + 1]) << 8;
        if (n > 2) group |= data[i + 2];
        text += Alphabet[(group >> 18) & 63];
        text += Alphabet[(group >> 12) & 63];
        text += n > 1 ? Alphabet[(group >> 6) & 63] : '=';
        text += n > 2 ? Alphabet[group & 63] : '=';
    }
    return text;
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
    static constexpr std::array<int, 256> table = DecodeTable();
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes data;
    data.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int padding = 0;
        // Padding counts only in the last group; empty text has no groups and gives empty bytes.
        if (last && text[i + 3] == '=') padding = text[i + 2] == '=' ? 2 : 1;
        std::uint32_t group = 0;
        for (int k = 0; k < 4; ++k) {
            int value = k < 4 - padding ? table[static_cast<unsigned char>(text[i + k])] : 0;
            if (value < 0) return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // Bits under the padding must be zero, so each byte string has one spelling: "TQ==" gives
        // 0x4D0000 and passes, "TR==" gives 0x4D1000 and is refused.
        if ((padding == 2 && (group & 0xFFFF) != 0) || (padding == 1 && (group & 0xFF) != 0)) return std::nullopt;
        data.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2) data.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1) data.push_back(static_cast<std::uint8_t>(group));
    }
    return data;
}

}  // namespace engine
