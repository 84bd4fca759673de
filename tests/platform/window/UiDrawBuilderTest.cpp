// The UI part of a frame's draw list, built from small layouts on the 1920 x 1080 screen.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/testing/EngineTest.h"
#include "platform/window/DrawListBuilder.h"
#include "platform/window/TextLayout.h"

using namespace engine;
using engine::window::FrameDrawList;
using engine::window::UiBatch;
using engine::window::UiFill;
using engine::window::UiVertex;

namespace {

// Build turns a JSON layout into objects, Draw fills the frame from them, and QuadAt and Area read
// that frame. Tests change components between Build and Draw, and a change shows up in the frame
// only after another Draw.
class UiDrawBuilderTest : public engine::testing::EngineTest {
protected:
    window::DrawListBuilder builder;
    FrameDrawList frame;

    GameObject* Build(const char* layout) {
        GameObject* root = UiLayout::Build(UiLayout::Json::parse(layout));
        Canvas::ForceUpdateCanvases();
        return root;
    }
    // The reference is to the fixture's own frame, which the next Draw fills anew. Vertex pointers
    // from QuadAt should not be kept across a Draw.
    const FrameDrawList& Draw() {
        builder.Build(frame);
        return frame;
    }
    // The colour of the first quad whose lower-left corner is at (x, y).
    const UiVertex* QuadAt(float x, float y) const {
        // The step of four relies on every shape being a quad of four vertices that starts at its
        // lower-left corner. Writing i + 3 < size instead of i < size - 3 matters because the
        // unsigned subtraction would wrap around on an empty list.
        for (size_t i = 0; i + 3 < frame.uiVertices.size(); i += 4)
            if (std::abs(frame.uiVertices[i].x - x) < 0.01f && std::abs(frame.uiVertices[i].y - y) < 0.01f) return &frame.uiVertices[i];
        // No match gives null, so a test has to check the pointer before it reads a colour from
        // it.
        return nullptr;
    }
    // The area the triangles of a batch cover.
    float Area(const UiBatch& batch) const {
        float area = 0;
        for (int i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 3) {
            const UiVertex& a = frame.uiVertices[frame.uiIndices[i]];
            const UiVertex& b = frame.uiVertices[frame.uiIndices[i + 1]];
            const UiVertex& c = frame.uiVertices[frame.uiIndices[i + 2]];
            // Half the cross product of two edges is the triangle's area, and the absolute value
            // makes the winding irrelevant. Overlapping triangles would count twice, so a fill
            // that covers a spot two times shows as too large an area.
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return area;
    }
};

TEST_F(UiDrawBuilderTest, CanvasesDrawInSortingOrderAndColoursCarryTintAndGroupAlpha) {
    // "Top" is built first but has the higher order, so creation order cannot pass for sorting
    // order.
    Build(R"({"name": "Top", "canvas": {"order": 5}, "children": [
      {"name": "Red", "rect": {"pos": [0, 0], "size": [100, 100]}, "image": {"color": "#FF0000FF"}}]})");
    GameObject* low = Build(R"({"name": "Low", "canvas": {"order": -1}, "children": [
      {"name": "Faded", "canvasGroup": {"alpha": 0.5}, "rect": {"pos": [0, 0], "size": [200, 200]}, "image": {"color": "#00FF00FF"},
       "children": [{"name": "Gone", "canvasGroup": {"alpha": 0}, "rect": {"size": [50, 50]}, "image": {}}]},
      {"name": "Over", "canvas": {"order": 9}, "rect": {"pos": [0, 0], "size": [20, 20]}, "image": {"color": "#0000FFFF"}}]})");
    // With this switch the nested canvas uses its own order of 9, which puts it after Top's 5
    // instead of with its parent at -1.
    low->transform()->Find("Over")->GetComponent<Canvas>()->set_overrideSorting(true);
    low->transform()->Find("Faded")->GetComponent<Image>()->set_tint(Color(1, 0.5f, 1, 1));
    Draw();

    // Low's panel first, then Top's, then the nested canvas that sorts by its own order.
    ASSERT_EQ(frame.uiVertices.size(), 12u);
    // The panels are centred on x = 960, so their left edges tell them apart: 960 - 100 = 860, 960
    // - 50 = 910 and 960 - 10 = 950.
    EXPECT_FLOAT_EQ(frame.uiVertices[0].x, 860);
    EXPECT_FLOAT_EQ(frame.uiVertices[4].x, 910);
    EXPECT_FLOAT_EQ(frame.uiVertices[8].x, 950);
    const UiVertex* faded = QuadAt(860, 440);
    ASSERT_NE(faded, nullptr);
    // Half of 255 is 127.5, which has to round up to 128; cutting the fraction off would give 127.
    EXPECT_EQ(faded->color[1], 128);  // green x the tint's 0.5
    EXPECT_EQ(faded->color[3], 128);  // the group's alpha
    EXPECT_EQ(QuadAt(910, 490)->color[0], 255);
    EXPECT_EQ(frame.uiBatches.size(), 1u) << "untextured panels share one draw call";
}

TEST_F(UiDrawBuilderTest, MasksClipTheirChildren) {
    GameObject* root = Build(R"({"name": "C", "canvas": {}, "children": [
      {"name": "Window", "rect": {"pos": [0, 0], "size": [100, 100]}, "image": {}, "children": [
        {"name": "Content", "rect": {"size": [400, 400]}, "image": {"color": "#FF0000FF"}}]},
      {"name": "After", "rect": {"pos": [300, 0], "size": [10, 10]}, "image": {}}]})");
    // Hiding the graphic must not switch off the clipping: the window itself adds no quad, but its
    // rectangle still limits the content.
    root->transform()->Find("Window")->gameObject()->AddComponent<Mask>()->set_showMaskGraphic(false);
    Draw();

    ASSERT_EQ(frame.uiBatches.size(), 2u);  // the clipped content, then the unclipped panel after it
    EXPECT_TRUE(frame.uiBatches[0].clipped);
    // The clip is the window's rectangle, from 960 - 50 = 910 and 100 wide. The content alone
    // would reach from 760 to 1160.
    EXPECT_FLOAT_EQ(frame.uiBatches[0].clip.x, 910);
    EXPECT_FLOAT_EQ(frame.uiBatches[0].clip.width, 100);
    EXPECT_EQ(frame.uiBatches[0].indexCount, 6) << "the mask's own graphic is hidden";
    // "After" is a sibling of the window, not a child, so the clip has to end before it. That
    // change of clip is what splits the list into two batches.
    EXPECT_FALSE(frame.uiBatches[1].clipped);
}

TEST_F(UiDrawBuilderTest, FilledImagesCoverTheirFillAmount) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    };
    // The cases mix origins and directions and include both ends of the range, an empty fill and a
    // full one.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, true, 0.3f}, {Image::FillMethod::Horizontal, 1, true, 0.7f},
        {Image::FillMethod::Vertical, 0, true, 0.6f},   {Image::FillMethod::Radial360, 0, true, 0.25f},
        {Image::FillMethod::Radial360, 2, false, 0.6f}, {Image::FillMethod::Radial360, 3, true, 1.0f},
        {Image::FillMethod::Radial180, 1, true, 0.5f},  {Image::FillMethod::Radial90, 2, false, 0.5f},
        {Image::FillMethod::Radial90, 0, true, 0.0f},
    };
    GameObject* root = Build(R"({"name": "C", "canvas": {}, "children": [
      {"name": "Bar", "rect": {"size": [200, 100]}, "image": {}}]})");
    auto* bar = root->transform()->Find("Bar")->GetComponent<Image>();
    bar->set_type(Image::Type::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount);
        bar->set_fillMethod(c.method);
        bar->set_fillOrigin(c.origin);
        bar->set_fillClockwise(c.clockwise);
        bar->set_fillAmount(c.amount);
        Draw();
        // An amount of 0 may leave no batch at all, and reading batch 0 would then go out of
        // bounds. An empty list counts as no area.
        const float area = frame.uiBatches.empty() ? 0.0f : Area(frame.uiBatches[0]);
        // A radial sweep of a fraction of the turn covers that fraction of a square; this one is
        // stretched, which keeps the fraction for the symmetric cases chosen here.
        if (c.method == Image::FillMethod::Radial360 && c.amount == 0.6f) {
            // The full area is 200 x 100 = 20000. In a unit square 0.6 of a turn is one half plus
            // a wedge of 36 degrees, 0.125 x tan(36) or about 0.091. The covered share is then
            // about 0.591, not 0.6, so only a range is checked.
            EXPECT_GT(area, 0.5f * 20000);
            EXPECT_LT(area, 0.7f * 20000);
        } else {
            // A horizontal fill of 0.3 covers 6000. Radial90 at 0.5 covers 10000 only if the sweep
            // ends on the rectangle's diagonal; 45 degrees measured on the screen would cover just
            // 5000.
            EXPECT_NEAR(area, c.amount * 20000, 1.0f);
        }
        for (const UiVertex& v : frame.uiVertices) {
            // The bar is 200 wide around x = 960, so no vertex may leave the range from 860 to
            // 1060, however far the sweep goes.
            EXPECT_GE(v.x, 860 - 0.01f);
            EXPECT_LE(v.x, 1060 + 0.01f);
        }
    }
}

TEST_F(UiDrawBuilderTest, SpritesWithoutAPictureShowTheirNameOnTheirColour) {
    // The catalog entry has a name and a size but no picture, which is what makes the builder
    // write the name instead.
    SpriteCatalog::Add("Test/Cash", "Cash", 64, 64);
    Build(R"({"name": "C", "canvas": {}, "children": [
      {"name": "Icon", "rect": {"size": [200, 100]}, "image": {"color": "#204080FF", "sprite": "Test/Cash"}}]})");
    Draw();
    ASSERT_EQ(frame.uiBatches.size(), 1u);
    // The panel shares the batch of its letters, so a single glyph batch holds both.
    EXPECT_EQ(frame.uiBatches[0].fill, UiFill::Glyphs);
    EXPECT_EQ(frame.uiBatches[0].indexCount, 6 * 5) << "the panel and the four letters";
    // Vertices 0 to 3 belong to the panel, so vertex 4 is the first one of the letters.
    EXPECT_EQ(frame.uiVertices[4].color[0], 255) << "light letters on a dark panel";
}

TEST_F(UiDrawBuilderTest, TextsAreCentredInTheirRectangle) {
    Build(R"({"name": "C", "canvas": {}, "children": [
      {"name": "Label", "rect": {"size": [400, 200]}, "text": {"value": "<b>Hel</b>lo", "fontSize": 40}}]})");
    auto inkBounds = [&] {
        Draw();
        // The box starts inside out, with its minimum above and its maximum below any screen
        // position, so the first vertex replaces all four sides. The label is the only thing
        // drawn, hence every vertex belongs to a letter.
        Rect r = Rect::MinMaxRect(1e9f, 1e9f, -1e9f, -1e9f);
        for (const UiVertex& v : frame.uiVertices)
            r = Rect::MinMaxRect(std::min(r.xMin(), v.x), std::min(r.yMin(), v.y), std::max(r.xMax(), v.x), std::max(r.yMax(), v.y));
        return r;
    };
    const Rect hello = inkBounds();
    // The box encloses the drawn letters and not the line they stand on, so its middle may be a
    // few units off the rectangle's centre at (960, 540).
    EXPECT_NEAR(hello.center().x, 960, 8);
    EXPECT_NEAR(hello.center().y, 540, 12);
    EXPECT_EQ(frame.uiIndices.size(), 5u * 6) << "five letters; rich-text tags are not drawn";

}

TEST(GlyphAtlasTest, TheFontHoldsLatinLettersAndArabicPresentationForms) {
    window::GlyphAtlas atlas(window::DrawListBuilder::DefaultFont());
    // Latin, the isolated, final, initial and medial forms of beh, lam-alef, teh marbuta, the
    // Arabic-Indic digits.
    for (char32_t c : {U'A', U'z', U'\uFE8F', U'\uFE90', U'\uFE91', U'\uFE92', U'\uFEFB', U'\uFE94', U'\u0663'})
        EXPECT_TRUE(atlas.HasGlyph(c)) << std::hex << static_cast<int>(c);
}

TEST(TextLayoutTest, RightToLeftLinesBreakFromTheirRightEnd) {
    window::GlyphAtlas atlas(window::DrawListBuilder::DefaultFont());
    // Three words of one, two and six letters in reading order, written in display order (the
    // last word first). Two short words fit a line, the long one does not join them.
    const std::u32string alef(1, U'\uFE8D');
    // Every word repeats the same letter, so the widths in this test can be counted in letters.
    auto word = [&](int letters) {
        std::u32string w;
        for (int i = 0; i < letters; ++i) w += alef;
        return w;
    };
    const std::u32string text = word(6) + U" " + word(2) + U" " + word(1);
    const float letter = window::TextLayout::Place(atlas, alef, 100, TextAlignmentOptions::Left, 0, 100, 1)[0].x1;
    ASSERT_GT(letter, 0);
    // The line has room for five letters and two spaces. The two short words need three letters
    // and one space; all three words would need nine letters.
    const float width = atlas.Get(U'\uFE8D', 100).advance * 5 + atlas.Get(U' ', 100).advance * 2;
    const auto glyphs = window::TextLayout::Place(atlas, text, 100, TextAlignmentOptions::TopRight, width, 300, 1);
    // 6 + 2 + 1 letters make nine glyphs, so the spaces yield none.
    ASSERT_EQ(glyphs.size(), 9u);
    float top = -1e9f;
    for (const auto& g : glyphs) top = std::max(top, g.y1);
    int onTop = 0;
    // Larger y is higher up. A glyph whose top is within 50 units, half the font size, of the
    // highest one counts as on the first line. Breaking from the left end would put the long word
    // there and give 6 instead of 3.
    for (const auto& g : glyphs) onTop += g.y1 > top - 50;
    EXPECT_EQ(onTop, 3) << "the first words read stay on the first line";
    float right = 0;
    for (const auto& g : glyphs) right = std::max(right, g.x1);
    EXPECT_NEAR(right, width, 20) << "right-aligned";
}

TEST_F(UiDrawBuilderTest, MissingFontDrawsPanelsButNoLetters) {
    // The expected error is announced before the builder exists, so it is covered whether opening
    // the font fails in the constructor or later.
    ExpectLog(LogType::Error, "window: cannot open the font '/nonexistent/font.ttf'; texts are not drawn");
    window::DrawListBuilder noFont("/nonexistent/font.ttf");
    Build(R"({"name": "C", "canvas": {}, "children": [
      {"name": "Panel", "rect": {"size": [100, 100]}, "image": {}, "children": [{"name": "Label", "text": {"value": "Hi"}}]}]})");
    noFont.Build(frame);
    // The six indices are the panel's quad; the label inside it adds nothing.
    EXPECT_EQ(frame.uiIndices.size(), 6u);
}

}  // namespace
