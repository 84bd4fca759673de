#pragma once
// UTF-8 <-> UTF-16 / UTF-32 conversion for the text module. Malformed UTF-8 never fails:
// each bad sequence reads as U+FFFD.
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static std::u16string ToUtf16(std::string_view text);
    static std::string FromUtf16(std::u16string_view text);
    static std::u32string ToUtf32(std::string_view text);
    static std::string FromUtf32(std::u32string_view text);
    // The first code point of the text; 0 for an empty text.
    static char32_t First(std::string_view text);
};

}  // namespace engine
