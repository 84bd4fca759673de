/*
 * Writes pixels to small textures and reads them back, to check rounding to eight bits, wrapping,
 * filtering, formats and resizing. Bad calls are expected to leave the pixels as they were.
 */
#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/render/Texture2D.h"

using namespace engine;

namespace {

TEST(Texture2DTest, PixelsReadBackAtEightBitsAndWrapOrClamp) {
    Texture2D texture(4, 2);
    EXPECT_EQ(texture.GetPixel(1, 1), Color::clear());
    texture.SetPixel(3, 1, Color(1.0f, 0.5f, 0.25f, 1.0f));
    texture.SetPixel(4, 0, Color::red());  // outside: ignored
    texture.SetPixel(0, 0, Color::green());
    const Color32 stored = Color32(texture.GetPixel(3, 1));
    // Channels are scaled by 255 and rounded: 0.5 gives 127.5 and so 128, 0.25 gives 63.75 and so
    // 64.
    EXPECT_EQ(stored, Color32(255, 128, 64, 255));

    struct Case {
        TextureWrapMode mode;
        int x, y;
        // On this 4 by 2 texture Repeat takes (-1, -1) to (3, 1) and (4, 2) to (0, 0), while Clamp
        // takes (9, 9) to (3, 1).
        Color expected;
    } cases[] = {
        {TextureWrapMode::Repeat, 4, 2, Color::green()}, {TextureWrapMode::Repeat, -1, -1, Color(stored)},
        {TextureWrapMode::Clamp, 9, 9, Color(stored)},   {TextureWrapMode::Clamp, -5, -5, Color::green()},
    };
    for (const Case& c : cases) {
        texture.wrapMode = c.mode;
        EXPECT_EQ(texture.GetPixel(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
}

TEST(Texture2DTest, BlocksBilinearAndFormats) {
    LogCapture log;
    Debug::SetStderrEnabled(false);
    Texture2D texture(2, 1);
    texture.SetPixels(0, 0, 2, 1, {Color::black(), Color::white()});
    // Clamping matters at u = 0, half a pixel left of the first pixel's centre: repeating would
    // blend in the white pixel from the other end.
    texture.wrapMode = TextureWrapMode::Clamp;
    Color middle = texture.GetPixelBilinear(0.5f, 0.5f);
    EXPECT_NEAR(middle.r, 0.5f, 1e-6f);
    EXPECT_EQ(texture.GetPixelBilinear(0.0f, 0.5f), Color::black());

    // One colour for two pixels: the call is logged and refused as a whole.
    texture.SetPixels({Color::red()});
    EXPECT_EQ(log.Count("Texture2D.SetPixels: size of data to be filled was larger than the texture"), 1);
    EXPECT_EQ(texture.GetPixel(0, 0), Color::black());

    Texture2D opaque(1, 1, TextureFormat::RGB24);
    opaque.SetPixel(0, 0, Color::clear());
    // RGB24 stores no alpha, so a clear pixel reads back as opaque black.
    EXPECT_EQ(opaque.GetPixel(0, 0), Color::black());

    EXPECT_TRUE(texture.Reinitialize(3, 3));
    EXPECT_EQ(texture.GetPixels().size(), 9u);
    EXPECT_FALSE(texture.Reinitialize(0, 3));
    texture.Apply();
    // Counts calls to Apply; the writes and the resize above do not add to it.
    EXPECT_EQ(texture.applyCount(), 1);
}

}  // namespace
