#pragma once
// Texture2D: a picture with pixel access, 8 bits per channel. Pixel (0, 0) is the bottom-left
// corner. Reads outside the picture wrap or clamp by wrapMode; writes outside it are ignored.
// A new texture is transparent black.
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace engine {

enum class TextureFormat { RGBA32, RGB24, ARGB32, Alpha8 };

class Texture2D final : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Row by row from the bottom-left corner.
    std::vector<Color> GetPixels() const;
    std::vector<Color32> GetPixels32() const;
    // The whole picture; ignored (with a log) when the count does not match.
    void SetPixels(const std::vector<Color>& colors);
    void SetPixels32(const std::vector<Color32>& colors);
    // A block of blockWidth x blockHeight pixels from (x, y), row by row.
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    // u, v in 0..1 across the picture, blended between the four nearest pixels.
    Color GetPixelBilinear(float u, float v) const;
    // Sends the pixels to the renderer; headless, it counts the uploads.
    void Apply(bool updateMipmaps = true);
    int applyCount() const { return applyCount_; }
    // New size; the pixels become transparent black.
    bool Reinitialize(int width, int height);

private:
    int Index(int x, int y) const;
    Color32 Stored(Color color) const;
    TextureFormat format_;
    bool mipChain_;
    std::vector<Color32> pixels_;
    int applyCount_ = 0;
};

}  // namespace engine
