/*
 * Measures a label without font data by counting the characters of each line that take space. Both
 * measurements convert the text to UTF-32 first, so a character outside ASCII counts once and not
 * once per byte. "<b>Hi</b>" at size 36 with rich text on counts 2 characters and is 2 * 36 * 0.5
 * = 36 wide.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <vector>

#include "platform/text/ArabicShaper.h"
#include "platform/text/Utf8.h"

namespace engine {
namespace {

constexpr float kAdvance = 0.5f;     // of the font size, per character
constexpr float kLineHeight = 1.2f;  // of the font size

bool TakesNoSpace(char32_t c) {
    // The range test comes before the cast, which would cut a larger code point down to an
    // unrelated one.
    return (c >= 0x0300 && c <= 0x036F) || (c <= 0xFFFF && ArabicShaper::IsTashkeel(static_cast<char16_t>(c))) ||
           c == 0x200B || c == 0x200C || c == 0x200D || c == 0x200E || c == 0x200F;
}

// Characters per line, rich-text tags left out when asked.
std::vector<int> LineLengths(const std::u32string& text, bool richText) {
    // Starts with one line, so max_element never gets an empty list.
    std::vector<int> lines{0};
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            lines.push_back(0);
            continue;
        }
        if (richText && c == U'<') {
            const size_t close = text.find(U'>', i);
            // A tag must close before the next '<'; otherwise this '<' counts as a plain
            // character.
            if (close != std::u32string::npos && text.find(U'<', i + 1) > close) {
                i = close;
                continue;
            }
        }
        if (!TakesNoSpace(c)) ++lines.back();
    }
    return lines;
}

}  // namespace

float Text::preferredWidth() const {
    const std::vector<int> lines = LineLengths(Utf8::ToUtf32(text_), richText_);
    return static_cast<float>(*std::max_element(lines.begin(), lines.end())) * fontSize_ * kAdvance;
}

float Text::preferredHeight() const {
    if (text_.empty()) return 0.0f;
    const auto lines = LineLengths(Utf8::ToUtf32(text_), richText_).size();
    return static_cast<float>(lines) * fontSize_ * kLineHeight;
}

}  // namespace engine
