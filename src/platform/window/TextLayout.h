#pragma once
// Places a label's glyphs in its rectangle: lines broken at new lines and, where a line is
// wider than the rectangle, between words; lines 1.2 font sizes apart (as the UI model
// measures them), aligned as the label says. Texts are in display order already, so a line
// with right-to-left letters is broken from its right end: its first words in reading order
// stay on the first line.
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/window/GlyphAtlas.h"

namespace engine::window {

struct PlacedGlyph {
    float x0, y0, x1, y1;  // in the rectangle's units, from its lower left, y up
    float u0, v0, u1, v1;
};

class TextLayout {
public:
    // unitsToPixels: drawn pixels per unit of the rectangle, the size glyphs are rendered at.
    static std::vector<PlacedGlyph> Place(GlyphAtlas& atlas, const std::u32string& text, float fontSize,
                                          TextAlignmentOptions alignment, float width, float height, float unitsToPixels);
    // The characters drawn: rich-text tags are dropped when the label uses them.
    static std::u32string Visible(const std::string& utf8, bool richText);
    static bool IsRightToLeft(char32_t code);
};

}  // namespace engine::window
