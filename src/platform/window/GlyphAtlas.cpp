/*
 * Renders characters with FreeType and packs them left to right in rows into one picture,
 * remembering each result by character and clamped size. Get either finds a glyph or draws it at
 * the pen position and raises the version. When no room is left, StartOver empties everything and
 * raises the generation, so a caller holding glyphs across calls must compare generations and
 * fetch them again.
 */
#include "platform/window/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "platform/core/Debug.h"

namespace engine::window {

// Owns the FreeType handles. The face is released before the library it was opened from.
struct GlyphAtlas::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

GlyphAtlas::GlyphAtlas(const std::string& fontFile) : face_(std::make_unique<Face>()), pixels_(kSize * kSize, 0) {
    if (FT_Init_FreeType(&face_->library) != 0 || FT_New_Face(face_->library, fontFile.c_str(), 0, &face_->face) != 0) {
        Debug::LogError("window: cannot open the font '" + fontFile + "'; texts are not drawn");
        face_->face = nullptr;
    }
}

GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::ok() const { return face_->face != nullptr; }

bool GlyphAtlas::HasGlyph(char32_t code) const { return ok() && FT_Get_Char_Index(face_->face, code) != 0; }

bool GlyphAtlas::SelectSize(int pixelSize) {
    if (selectedSize_ == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    selectedSize_ = pixelSize;
    return true;
}

FontMetrics GlyphAtlas::Metrics(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    if (auto it = metrics_.find(pixelSize); it != metrics_.end()) return it->second;
    FontMetrics m{pixelSize * 0.8f, pixelSize * 0.2f};
    if (ok() && SelectSize(pixelSize)) {
        // FreeType gives these in 1/64 pixel, so 1216 means 19 pixels. Its descender is negative
        // below the baseline, hence the sign change.
        m.ascender = static_cast<float>(face_->face->size->metrics.ascender) / 64.0f;
        m.descender = -static_cast<float>(face_->face->size->metrics.descender) / 64.0f;
    }
    return metrics_[pixelSize] = m;
}

// Clearing the map destroys the glyphs that earlier Get calls returned by reference.
void GlyphAtlas::StartOver() {
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    penX_ = penY_ = rowHeight_ = 0;
    ++generation_;
    ++version_;
}

const Glyph& GlyphAtlas::Get(char32_t code, int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    const auto key = std::make_pair(code, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph glyph;
    // A glyph that cannot be rendered is stored blank with no advance, so later calls do not try
    // again.
    if (!ok() || !SelectSize(pixelSize) || FT_Load_Char(face_->face, code, FT_LOAD_RENDER) != 0)
        return glyphs_[key] = glyph;
    const FT_GlyphSlot slot = face_->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    // Shelf packing with a pixel of space around each glyph.
    if (penX_ + glyph.width + 1 > kSize) penX_ = 0, penY_ += rowHeight_ + 1, rowHeight_ = 0;
    // The second try starts at the top left of an empty picture, where a glyph of up to 2047
    // pixels each way fits.
    if (penY_ + glyph.height + 1 > kSize) {
        StartOver();
        return Get(code, pixelSize);
    }
    for (int row = 0; row < glyph.height; ++row)
        std::copy_n(bitmap.buffer + row * bitmap.pitch, glyph.width, pixels_.begin() + (penY_ + row) * kSize + penX_);
    const float size = static_cast<float>(kSize);
    glyph.u0 = penX_ / size, glyph.v0 = penY_ / size;
    glyph.u1 = (penX_ + glyph.width) / size, glyph.v1 = (penY_ + glyph.height) / size;
    penX_ += glyph.width + 1;
    rowHeight_ = std::max(rowHeight_, glyph.height);
    ++version_;
    return glyphs_[key] = glyph;
}

}  // namespace engine::window
