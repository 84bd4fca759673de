#pragma once
// Text: a label. Its measured size is deterministic: every character that takes space
// advances half the font size, a line is 1.2 font sizes high, and rich-text tags take none.
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

// Horizontal and vertical placement of the text in its rectangle.
enum class TextAlignmentOptions : int {
    TopLeft = 257, Top = 258, TopRight = 260, TopJustified = 264, TopFlush = 272, TopGeoAligned = 288,
    Left = 513, Center = 514, Right = 516, Justified = 520, Flush = 528, CenterGeoAligned = 544,
    BottomLeft = 1025, Bottom = 1026, BottomRight = 1028, BottomJustified = 1032, BottomFlush = 1040,
    BottomGeoAligned = 1056,
    BaselineLeft = 2049, Baseline = 2050, BaselineRight = 2052, BaselineJustified = 2056, BaselineFlush = 2064,
    BaselineGeoAligned = 2080,
    MidlineLeft = 4097, Midline = 4098, MidlineRight = 4100, MidlineJustified = 4104, MidlineFlush = 4112,
    MidlineGeoAligned = 4128,
    CaplineLeft = 8193, Capline = 8194, CaplineRight = 8196, CaplineJustified = 8200, CaplineFlush = 8208,
    CaplineGeoAligned = 8224,
    Converted = 65535,
};

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void set_text(std::string value) {
        if (value == text_) return;
        text_ = std::move(value);
        SetLayoutDirty();
    }
    float fontSize() const { return fontSize_; }
    void set_fontSize(float value) { fontSize_ = value; SetLayoutDirty(); }
    TextAlignmentOptions alignment() const { return alignment_; }
    void set_alignment(TextAlignmentOptions value) { alignment_ = value; }
    bool richText() const { return richText_; }
    void set_richText(bool value) { richText_ = value; SetLayoutDirty(); }
    // The name of the sprite set that inline sprite tags draw from.
    const std::string& spriteAsset() const { return spriteAsset_; }
    void set_spriteAsset(std::string value) { spriteAsset_ = std::move(value); }

    // The width of the widest line and the height of all lines.
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    std::string text_;
    float fontSize_ = 36.0f;
    TextAlignmentOptions alignment_ = TextAlignmentOptions::TopLeft;
    bool richText_ = true;
    std::string spriteAsset_;
};

}  // namespace engine
