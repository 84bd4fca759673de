#pragma once
// Right-to-left support: the direction test of a character and the display order of mixed
// right-to-left and left-to-right text for a renderer that draws strictly left to right.
#include <string>
#include <string_view>

namespace engine {

class BidiText {
public:
    // True for characters of a right-to-left script (Arabic, Hebrew, Syriac, ... and the
    // Arabic presentation forms).
    static bool IsRightToLeft(char32_t c);

    // Reorders each line (lines split at '\n') from logical to display order. A line takes
    // the direction of its first strong character, right to left when it has none; mirrored
    // characters such as brackets are flipped inside right-to-left runs, and combining marks
    // stay after the letter they sit on.
    static std::string ToDisplayOrder(std::string_view text);
    static std::u16string ToDisplayOrder(std::u16string_view text);
    // The inverse, for reading what is shown: a line with right-to-left characters is read as
    // a right-to-left line (a left-to-right line that ends in Arabic is ambiguous once shown).
    static std::u16string ToLogicalOrder(std::u16string_view text);
};

}  // namespace engine
