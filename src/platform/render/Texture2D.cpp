/*
 * Stores a picture as rows of Color32 in one vector, with pixel (x, y) at y * width_ + x.
 * Single-pixel reads go through Index, which brings outside coordinates back in by wrapMode, while
 * writes go through Stored, which overwrites the channels the format doesn't keep. An empty
 * texture has no pixel to wrap to, so those reads test for that first.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"

namespace engine {
namespace {

// Size must be above zero. The remainder of a negative value is negative in C++, so with size 4 a
// value of -1 gives -1 and then 3; Clamp gives 0.
int Wrap(int value, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return std::clamp(value, 0, size - 1);
    int wrapped = value % size;
    return wrapped < 0 ? wrapped + size : wrapped;
}

}  // namespace

// The base class has already turned negative sizes into 0, so pixels_ is sized from the members,
// not the arguments.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(width, height),
      format_(format),
      mipChain_(mipChain),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0)) {}

int Texture2D::Index(int x, int y) const {
    return Wrap(y, height_, wrapMode) * width_ + Wrap(x, width_, wrapMode);
}

Color32 Texture2D::Stored(Color color) const {
    Color32 c = Color32(color);
    switch (format_) {
        case TextureFormat::RGB24: c.a = 255; break;
        case TextureFormat::Alpha8: c.r = c.g = c.b = 255; break;
        default: break;
    }
    return c;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (pixels_.empty()) return Color::clear();
    return pixels_[static_cast<size_t>(Index(x, y))];
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y * width_ + x)] = Stored(color);
}

std::vector<Color> Texture2D::GetPixels() const { return {pixels_.begin(), pixels_.end()}; }

std::vector<Color32> Texture2D::GetPixels32() const { return pixels_; }

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width_, height_, colors); }

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() != pixels_.size()) {
        Debug::LogError("Texture2D.SetPixels32: size of data to be filled was larger than the texture", this);
        return;
    }
    for (size_t i = 0; i < colors.size(); ++i) pixels_[i] = Stored(colors[i]);
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
    // The sign test is needed because -2 by -2 would multiply to 4 and match four colors.
    if (blockWidth < 0 || blockHeight < 0 ||
        colors.size() != static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight)) {
        Debug::LogError("Texture2D.SetPixels: size of data to be filled was larger than the texture", this);
        return;
    }
    // A block partly outside the picture is still written where it overlaps, as SetPixel skips the
    // rest.
    for (int row = 0; row < blockHeight; ++row)
        for (int column = 0; column < blockWidth; ++column)
            SetPixel(x + column, y + row, colors[static_cast<size_t>(row * blockWidth + column)]);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (pixels_.empty()) return Color::clear();
    // Pixel centers lie at half steps, hence the 0.5: with width 4, u = 0.5 gives fx = 1.5, an
    // even mix of pixels 1 and 2. At u = 0, fx is -0.5 and floor gives -1, so Repeat blends the
    // last pixel with the first.
    const float fx = u * static_cast<float>(width_) - 0.5f;
    const float fy = v * static_cast<float>(height_) - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void Texture2D::Apply(bool /*updateMipmaps*/) { ++applyCount_; }

bool Texture2D::Reinitialize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32(0, 0, 0, 0));
    return true;
}

}  // namespace engine
