#pragma once
// Glyphs of one font rendered by FreeType on first use into a single-channel atlas picture,
// per character and pixel size. When the atlas is full it starts over (generation() moves on),
// so glyphs taken before then are stale. No graphics context is needed: the back end uploads
// the picture whenever version() changes.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::window {

struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas; v grows downward
    int width = 0, height = 0;             // pixels
    int left = 0, top = 0;                 // from the pen position on the baseline to the top left
    float advance = 0;                     // pixels
};

struct FontMetrics {
    float ascender = 0;   // pixels above the baseline
    float descender = 0;  // pixels below it (positive)
};

class GlyphAtlas {
public:
    static constexpr int kSize = 2048;
    static constexpr int kMinPixels = 4;
    static constexpr int kMaxPixels = 256;

    explicit GlyphAtlas(const std::string& fontFile);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // False when the font could not be opened (texts are then not drawn).
    bool ok() const;
    // The font's own glyph for the character, or its missing-glyph box.
    bool HasGlyph(char32_t code) const;
    // Pixel sizes are kept to kMinPixels..kMaxPixels.
    const Glyph& Get(char32_t code, int pixelSize);
    FontMetrics Metrics(int pixelSize);

    const std::vector<uint8_t>& pixels() const { return pixels_; }  // kSize x kSize, top row first
    int version() const { return version_; }
    int generation() const { return generation_; }

private:
    void StartOver();
    bool SelectSize(int pixelSize);

    struct Face;
    std::unique_ptr<Face> face_;
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
    std::map<int, FontMetrics> metrics_;
    std::vector<uint8_t> pixels_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    int version_ = 0;
    int generation_ = 0;
    int selectedSize_ = 0;
};

}  // namespace engine::window
