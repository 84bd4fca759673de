/*
 * Checks that colours convert between float channels, bytes, hex text and HSV, and that colour
 * arithmetic gives fixed results. Floats are rounded to bytes and bytes are written as hex, then
 * the parser brings the text back, so bytes are where both directions must agree. Each test builds
 * its own values and shares no state with the others.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/math/Color.h"

using engine::Color;
using engine::Color32;
using engine::ColorUtility;

TEST(ColorTest, BytesRoundFromClampedChannels) {
    // Channels are clamped before scaling: 1.2 becomes 255 and -0.1 becomes 0. 0.5 * 255 is 127.5,
    // which goes to 128, and 0.2 * 255 is 51.
    const Color32 bytes = Color(1.2f, -0.1f, 0.5f, 0.2f);
    EXPECT_EQ(bytes, Color32(255, 0, 128, 51));
    const Color back = Color32(255, 0, 51, 255);
    EXPECT_EQ(back, Color(1, 0, 0.2f, 1));
    EXPECT_EQ(Color(0.3f, 0.4f, 0.5f).a, 1.0f);
}

TEST(ColorTest, HtmlStringsRoundTrip) {
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color::red()), "FF0000FF");
    // The RGB form leaves alpha out, so the zero alpha here has no effect.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(0.0f, 0.5f, 1.0f, 0.0f)), "0080FF");
    // 0.3 * 255 is 76.5: halves go to the even byte.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0.1f, 0.2f, 0.3f, 0.4f)), "1A334C66");
    // 18, 52, 86, 120 prints as 12345678, and the final 1 must print as 01 to keep two digits per
    // channel.
    for (const Color32 bytes :
         {Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), Color32(18, 52, 86, 120),
          Color32(171, 205, 239, 1)}) {
        // Appended rather than "#" + ...: GCC 12 at -O3 warns falsely (-Wrestrict) on that form.
        std::string html = "#";
        html += ColorUtility::ToHtmlStringRGBA(bytes);
        Color parsed;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(html, parsed));
        EXPECT_EQ(Color32(parsed), bytes);
    }
}

TEST(ColorTest, ParsesHexFormsAndNamesAndRejectsTheRest) {
    // Short forms double each digit, so the 8 in #0F08 becomes 0x88, or 136. Without alpha digits
    // the colour is opaque. Names ignore case but must match in full.
    const struct {
        const char* text;
        bool ok;
        Color32 color;
    } cases[] = {
        {"#F00", true, {255, 0, 0, 255}},
        {"#0F08", true, {0, 255, 0, 136}},
        {"#4D4D4D", true, {77, 77, 77, 255}},
        {"#abcdef80", true, {171, 205, 239, 128}},
        {"red", true, {255, 0, 0, 255}},
        {"darkblue", true, {0, 0, 160, 255}},
        {"Orange", true, {255, 165, 0, 255}},
        {"grey", true, {128, 128, 128, 255}},
        {"teal", true, {0, 128, 128, 255}},
        {"FF0000", false, {}},
        {"#", false, {}},
        {"", false, {}},
        {"#12345", false, {}},
        {"#1234567890", false, {}},
        {"#GG0000", false, {}},
        {"#-12", false, {}},
        {"gray", false, {}},
        {"redd", false, {}},
    };
    for (const auto& c : cases) {
        // Starting from white shows whether a rejected string resets the output to an empty
        // Color32.
        Color parsed = Color::white();
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, parsed), c.ok) << c.text;
        EXPECT_EQ(Color32(parsed), c.color) << c.text;
    }
}

TEST(ColorTest, HsvRoundTripAndClamping) {
    // Gray and black have no hue of their own, yet must still yield one in [0, 1).
    const Color cases[] = {Color::red(),     Color(0.2f, 0.6f, 0.4f), Color(0.9f, 0.1f, 0.7f),
                           Color::gray(),    Color::black(),          Color(0.3f, 0.3f, 0.9f)};
    for (const Color& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 1.0f);
        EXPECT_EQ(Color::HSVToRGB(h, s, v), c) << h << " " << s << " " << v;
    }
    EXPECT_EQ(Color::HSVToRGB(1.0f / 3, 1, 1), Color::green());
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::red());
    // Value may exceed 1 by default; passing false clamps it, so 2 gives plain white.
    EXPECT_EQ(Color::HSVToRGB(0, 0, 2.0f), Color(2, 2, 2));
    EXPECT_EQ(Color::HSVToRGB(0, 0, 2.0f, false), Color::white());
}

TEST(ColorTest, Arithmetic) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2), Color::white());
    EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color(0.5f, 0.5f, 0.5f, 0.5f), 2),
              Color::white());
    EXPECT_EQ(Color(0.5f, 1, 0.25f, 1) * Color::red(), Color(0.5f, 0, 0, 1));
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
    EXPECT_EQ(Color(0.2f, 0.7f, 0.4f, 0.9f).maxColorComponent(), 0.7f);
    // Half of 255 is 127.5 and is cut to 127 here, whereas the float to byte conversion rounds it
    // to 128.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {200, 100, 50, 255}, 0.5f), Color32(100, 50, 25, 127));
}
