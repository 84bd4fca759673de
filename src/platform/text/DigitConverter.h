#pragma once
// Digit shapes: Western 0-9 and the Arabic-Indic digits (U+0660..U+0669). Every other
// character passes through unchanged.
#include <string>
#include <string_view>

namespace engine {

class DigitConverter {
public:
    // 0-9 become the Arabic-Indic digits.
    static std::string ToArabicIndic(std::string_view text);
    // Arabic-Indic and Eastern Arabic-Indic (Persian, U+06F0..U+06F9) digits become 0-9.
    static std::string ToWestern(std::string_view text);
};

}  // namespace engine
