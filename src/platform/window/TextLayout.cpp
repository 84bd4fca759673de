/*
 * Turns a label's text into glyph rectangles with atlas coordinates. Visible strips the tags
 * first; Place then splits the text into paragraphs, wraps them by measured width, and walks a pen
 * along the resulting lines. Measuring and placing use the same pixel size and scale, so a line
 * takes up the width it was wrapped at. No state is kept here apart from what the atlas holds.
 */
#include "platform/window/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "platform/text/Utf8.h"

namespace engine::window {
namespace {

struct Line {
    std::u32string text;
    float width = 0;
};

// Returns at least one part, and keeps empty ones: a blank line still takes its height, and a
// double space survives the later joining.
std::vector<std::u32string> Split(const std::u32string& text, char32_t separator) {
    std::vector<std::u32string> parts(1);
    for (char32_t c : text) {
        if (c == separator) parts.emplace_back();
        else parts.back().push_back(c);
    }
    return parts;
}

// Words joined into lines no wider than maxWidth (a word wider than that gets a line of its
// own); right-to-left text takes its words from the end.
std::vector<Line> Wrap(const std::u32string& paragraph, float maxWidth, bool rightToLeft,
                       const std::function<float(const std::u32string&)>& measure) {
    std::vector<std::u32string> words = Split(paragraph, U' ');
    if (rightToLeft) std::reverse(words.begin(), words.end());
    std::vector<Line> lines;
    std::vector<std::u32string> current;
    // Restores display order for right-to-left text, whose words are collected from the end. With
    // the displayed words C B A and room for two, the lines become "B A" and then "C".
    auto joined = [&](const std::vector<std::u32string>& ws) {
        std::u32string out;
        for (size_t i = 0; i < ws.size(); ++i) {
            const std::u32string& w = ws[rightToLeft ? ws.size() - 1 - i : i];
            if (i) out += U' ';
            out += w;
        }
        return out;
    };
    for (const std::u32string& word : words) {
        current.push_back(word);
        // The size test keeps a lone word that is too wide from being flushed as an empty line. A
        // maxWidth of 0 or less turns wrapping off.
        if (current.size() > 1 && maxWidth > 0 && measure(joined(current)) > maxWidth) {
            current.pop_back();
            lines.push_back({joined(current), 0});
            current = {word};
        }
    }
    lines.push_back({joined(current), 0});
    for (Line& line : lines) line.width = measure(line.text);
    return lines;
}

int Bits(TextAlignmentOptions alignment) { return static_cast<int>(alignment); }

}  // namespace

// Covers the Unicode blocks for Hebrew, Arabic and their neighbours, plus their presentation
// forms. In Place a single such letter switches the whole paragraph.
bool TextLayout::IsRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

std::u32string TextLayout::Visible(const std::string& utf8, bool richText) {
    std::u32string text = Utf8::ToUtf32(utf8);
    if (!richText) return text;
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t close = text[i] == U'<' ? text.find(U'>', i) : std::u32string::npos;
        // Requires a closing bracket and a letter, slash or # right after the opening one, so
        // "<b>Hi</b>" gives "Hi" while "a < b > c" and "<>" stay. The bound on close also makes
        // reading text[i + 1] valid, and values from 128 up are kept out of isalpha.
        const bool tag = close != std::u32string::npos && close > i + 1 &&
                         (std::isalpha(static_cast<int>(text[i + 1] < 128 ? text[i + 1] : 0)) || text[i + 1] == U'/' ||
                          text[i + 1] == U'#');
        if (tag) {
            i = close;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

std::vector<PlacedGlyph> TextLayout::Place(GlyphAtlas& atlas, const std::u32string& text, float fontSize,
                                           TextAlignmentOptions alignment, float width, float height, float unitsToPixels) {
    std::vector<PlacedGlyph> placed;
    if (text.empty() || fontSize <= 0 || unitsToPixels <= 0 || !atlas.ok()) return placed;
    const int pixels = std::clamp(static_cast<int>(std::lround(fontSize * unitsToPixels)), GlyphAtlas::kMinPixels,
                                  GlyphAtlas::kMaxPixels);
    // Dividing by the rounded, clamped size keeps the layout at fontSize even when the glyphs are
    // rendered at another size. Font size 20 at 1.5 pixels per unit gives 30 pixels where the
    // limits allow it, and an advance of 15 pixels becomes 10 units.
    const float scale = fontSize / static_cast<float>(pixels);  // units per glyph pixel
    auto measure = [&](const std::u32string& s) {
        float w = 0;
        for (char32_t c : s) w += atlas.Get(c, pixels).advance * scale;
        return w;
    };
    std::vector<Line> lines;
    for (const std::u32string& paragraph : Split(text, U'\n')) {
        const bool rtl = std::any_of(paragraph.begin(), paragraph.end(), IsRightToLeft);
        for (Line& line : Wrap(paragraph, width, rtl, measure)) lines.push_back(std::move(line));
    }

    const FontMetrics metrics = atlas.Metrics(pixels);
    const float ascender = metrics.ascender * scale, descender = metrics.descender * scale;
    const float lineHeight = 1.2f * fontSize;
    const float block = lineHeight * static_cast<float>(lines.size());
    const int bits = Bits(alignment);
    // The upper edge of the text block, with y up. For height 100 and two lines of 24 it is 100,
    // 48 or 74: against the top, on the bottom, or centred. A centred block that is too tall
    // spills out equally at both ends.
    const float top = (bits & 256) ? height : (bits & 1024) ? block : (height + block) * 0.5f;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // Spare line height is split above and below the letters. With line height 24, ascender 16
        // and descender 4, the baseline lies 2 + 16 = 18 below the line's top.
        const float baseline = top - static_cast<float>(i) * lineHeight - (lineHeight - ascender - descender) * 0.5f - ascender;
        float pen = (bits & 4) ? width - line.width : (bits & (2 | 32)) ? (width - line.width) * 0.5f : 0.0f;
        for (char32_t c : line.text) {
            const Glyph& g = atlas.Get(c, pixels);
            // A glyph without a bitmap area, such as a space, yields no rectangle but still moves
            // the pen.
            if (g.width > 0 && g.height > 0) {
                const float x0 = pen + g.left * scale, y1 = baseline + g.top * scale;
                placed.push_back({x0, y1 - g.height * scale, x0 + g.width * scale, y1, g.u0, g.v0, g.u1, g.v1});
            }
            pen += g.advance * scale;
        }
    }
    return placed;
}

}  // namespace engine::window
