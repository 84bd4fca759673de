/*
 * Builds small layout trees on a canvas and checks the rectangles that the layout groups and size
 * fitters produce. Some tests wait for the layout pass at the end of a frame through Step, others
 * force it at once on one subtree. Positions are compared as offsets from the parent's top-left
 * corner, which keeps anchors and pivots out of the expected numbers. The last test works
 * differently: it makes one change after another and compares the frame's own layout with a forced
 * update, instead of with fixed numbers.
 */
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "UITestScene.h"

using namespace engine;
using namespace uitest;

namespace {

class LayoutTest : public engine::testing::EngineTest {
protected:
    LayoutTest() { canvas = MakeCanvas("Canvas"); }
    // Offset of the rectangle's top-left corner from its parent's top-left corner (x right, y down).
    static Vector2 TopLeftInParent(const RectTransform* rect) {
        const auto* parent = static_cast<const RectTransform*>(rect->parent());
        const Vector3 own = rect->GetWorldCorners()[1];
        const Vector3 outer = parent->GetWorldCorners()[1];
        // Corner 1 is the top-left one. World y grows upwards, so the vertical difference is taken
        // the other way round to count downwards.
        return Vector2(own.x - outer.x, outer.y - own.y);
    }
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(LayoutTest, VerticalListGrowsItsContentAndSkipsHiddenRows) {
    // The height of 10 is a mere starting value, which the fitter replaces with the height of the
    // rows.
    RectTransform* content = MakeRect("Content", canvas, {300, 10});
    auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    list->set_padding(RectOffset{5, 5, 10, 20});
    list->set_spacing(4);
    list->set_childForceExpandHeight(false);
    content->gameObject()->AddComponent<ContentSizeFitter>()->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* rows[4];
    for (int i = 0; i < 4; ++i) {
        rows[i] = MakeRect("Row", content, {50, 50});
        // The rows ask for 30, 40, 50 and 60.
        rows[i]->gameObject()->AddComponent<LayoutElement>()->set_preferredHeight(30.0f + 10.0f * i);
    }
    // Two ways out of the list: row 1 is inactive and row 2 is visible but ignored. Rows 0 and 3
    // remain, with a single gap between them.
    rows[1]->gameObject()->SetActive(false);
    rows[2]->GetComponent<LayoutElement>()->set_ignoreLayout(true);

    Step();  // laid out at the end of the frame
    // Top padding, row 0, one spacing, row 3 and bottom padding: 124.
    EXPECT_FLOAT_EQ(content->rect().height, 10 + 30 + 4 + 60 + 20);
    EXPECT_EQ(TopLeftInParent(rows[0]), Vector2(5, 10));
    // Row 3 follows row 0 directly: 10 + 30 + 4 = 44.
    EXPECT_EQ(TopLeftInParent(rows[3]), Vector2(5, 44));
    // The width is what the side padding leaves: 300 - 5 - 5 = 290.
    EXPECT_EQ(rows[3]->rect().size(), Vector2(290, 60));  // width controlled and expanded
    EXPECT_EQ(rows[2]->rect().size(), Vector2(50, 50));   // left alone
}

TEST_F(LayoutTest, HorizontalRowSharesSpareRoomOrAlignsFixedChildren) {
    RectTransform* row = MakeRect("Row", canvas, {400, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    RectTransform* a = MakeRect("A", row, {60, 40});
    RectTransform* b = MakeRect("B", row, {60, 40});
    a->gameObject()->AddComponent<LayoutElement>()->set_preferredWidth(100);
    b->gameObject()->AddComponent<LayoutElement>()->set_preferredWidth(100);

    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // The children ask for 200 of the 400 units; the spare 200 is split evenly, so each becomes
    // 200 wide. The height is stretched to the row's 100.
    EXPECT_EQ(a->rect().size(), Vector2(200, 100));
    EXPECT_EQ(TopLeftInParent(b), Vector2(200, 0));

    group->set_childControlWidth(false);
    group->set_childControlHeight(false);
    group->set_childForceExpandWidth(false);
    group->set_childForceExpandHeight(false);
    group->set_childAlignment(TextAnchor::MiddleCenter);
    // The first pass wrote 200 by 100 into both children. With size control off, the group takes
    // them as they are, so their own size has to be put back.
    a->set_sizeDelta({60, 40});
    b->set_sizeDelta({60, 40});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Two children of 60 leave 280 units free, half of it on the left: 140. Vertically (100 - 40)
    // / 2 = 30, and the second child starts at 140 + 60 = 200.
    EXPECT_EQ(TopLeftInParent(a), Vector2(140, 30));
    EXPECT_EQ(TopLeftInParent(b), Vector2(200, 30));
}

TEST_F(LayoutTest, GridFillsRowsOfFittingCellsFromItsStartCorner) {
    RectTransform* area = MakeRect("Grid", canvas, {350, 10});
    auto* grid = area->gameObject()->AddComponent<GridLayoutGroup>();
    grid->set_cellSize({100, 50});
    grid->set_spacing({10, 10});
    area->gameObject()->AddComponent<ContentSizeFitter>()->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* cells[5];
    for (auto& cell : cells) cell = MakeRect("Cell", area, {1, 1});

    LayoutRebuilder::ForceRebuildLayoutImmediate(area);
    // Three columns need 3 * 100 + 2 * 10 = 320 of the 350 units, and four would need 430. Five
    // cells then make two rows: 2 * 50 + 10 = 110.
    EXPECT_FLOAT_EQ(area->rect().height, 110);  // three columns fit: two rows
    EXPECT_EQ(cells[0]->rect().size(), Vector2(100, 50));
    EXPECT_EQ(TopLeftInParent(cells[2]), Vector2(220, 0));
    // Cell 4 is the second in the second row: one step of 100 + 10 across and one of 50 + 10 down.
    EXPECT_EQ(TopLeftInParent(cells[4]), Vector2(110, 60));

    grid->set_startCorner(GridLayoutGroup::Corner::UpperRight);
    grid->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->set_constraintCount(2);
    LayoutRebuilder::ForceRebuildLayoutImmediate(area);
    // Two columns for five cells make three rows: 3 * 50 + 2 * 10 = 170.
    EXPECT_FLOAT_EQ(area->rect().height, 170);
    EXPECT_EQ(TopLeftInParent(cells[0]), Vector2(110, 0));  // two columns of 210 at the left
    // Filling from the right puts the first cell of each row in the right-hand column at x 110;
    // the third row starts at 2 * 60 = 120.
    EXPECT_EQ(TopLeftInParent(cells[4]), Vector2(110, 120));
}

namespace {
// Every rectangle of the tree by path: the corners the layout gave it.
std::vector<std::pair<std::string, std::array<Vector3, 4>>> Corners(Canvas* canvas) {
    std::vector<std::pair<std::string, std::array<Vector3, 4>>> out;
    // Passing true takes in inactive objects, so hidden rows are compared too.
    for (RectTransform* rect : canvas->GetComponentsInChildren<RectTransform>(true)) {
        std::string path;
        // Climbs from the rectangle to the root, putting each name in front, so the path reads
        // from the root down.
        for (Transform* t = rect; t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
        out.emplace_back(path, rect->GetWorldCorners());
    }
    return out;
}

bool SameCorners(const std::vector<std::pair<std::string, std::array<Vector3, 4>>>& a,
                 const std::vector<std::pair<std::string, std::array<Vector3, 4>>>& b) {
    // Sibling names may repeat, as with the grid cells, so entries are matched by position in the
    // list as well as by path. Coordinates must be exactly equal, because both layouts should come
    // from the same arithmetic; z is left out.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].first != b[i].first) return false;
        for (int c = 0; c < 4; ++c)
            if (a[i].second[c].x != b[i].second[c].x || a[i].second[c].y != b[i].second[c].y) return false;
    }
    return true;
}
}  // namespace

// A canvas lays out again only when something changed; each change here must give exactly the
// layout a full rebuild gives, at the end of the frame it was made in.
TEST_F(LayoutTest, EveryKindOfChangeIsLaidOutAtTheEndOfTheFrameAsAFullRebuildWould) {
    RectTransform* panel = MakeRect("Panel", canvas, {400, 10});
    auto* list = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    list->set_childForceExpandHeight(false);
    auto* fitter = panel->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 4; ++i) {
        rows.push_back(MakeRect("Row" + std::to_string(i), panel, {50, 50}));
        // Row i holds i + 1 letters, so the rows start with different text widths.
        rows.back()->gameObject()->AddComponent<Text>()->set_text(std::string(static_cast<size_t>(i + 1), 'x'));
    }
    // Row 1 now has both a text and a layout element, so switching the element off later hands its
    // height back to the text.
    rows[1]->gameObject()->AddComponent<LayoutElement>()->set_preferredHeight(70);
    RectTransform* strip = MakeRect("Strip", canvas, {300, 80}, {0, -300});
    strip->gameObject()->AddComponent<HorizontalLayoutGroup>();
    RectTransform* cell = MakeRect("Cell", strip, {10, 10});
    auto* cellImage = cell->gameObject()->AddComponent<Image>();
    auto* grid = MakeRect("Grid", canvas, {350, 200}, {0, 300})->gameObject()->AddComponent<GridLayoutGroup>();
    for (int i = 0; i < 3; ++i) MakeRect("GridCell", grid, {1, 1});
    Sprite icon("icon", "Icon", 64, 32);
    // Settles the first layout, so that the changes below start from a finished state.
    Step();

    // The changes run in this order on one tree and build on each other. Row 2 is destroyed
    // midway, so no later entry may use rows[2]; row 0 leaves the panel for the strip; row 3 is
    // hidden, shown, moved to the front and then shifted. A new entry has to fit the state that
    // those before it leave behind.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"text", [&] { rows[0]->GetComponent<Text>()->set_text("a label\non two lines"); }},
        {"font size", [&] { rows[2]->GetComponent<Text>()->set_fontSize(60); }},
        {"row hidden", [&] { rows[3]->gameObject()->SetActive(false); }},
        {"row shown", [&] { rows[3]->gameObject()->SetActive(true); }},
        {"element size", [&] { rows[1]->GetComponent<LayoutElement>()->set_preferredHeight(20); }},
        {"element off", [&] { rows[1]->GetComponent<LayoutElement>()->set_enabled(false); }},
        {"order", [&] { rows[3]->SetAsFirstSibling(); }},
        {"row destroyed", [&] { Object::DestroyImmediate(rows[2]->gameObject()); }},
        {"row added", [&] { MakeRect("Added", panel, {50, 50})->gameObject()->AddComponent<Text>()->set_text("new"); }},
        {"row moved to the strip", [&] { rows[0]->SetParent(strip, false); }},
        {"spacing", [&] { list->set_spacing(12); }},
        {"fitter off", [&] { fitter->set_enabled(false); }},
        {"anchors", [&] { panel->set_anchorMin({0, 0}); }},
        {"moved by its transform", [&] { rows[3]->set_localPosition({5, 5, 0}); }},
        {"sprite", [&] { cellImage->set_sprite(&icon); }},
        {"grid cells", [&] { grid->set_cellSize({60, 40}); }},
        {"screen", [&] { Screen::width = 1280; }},
        {"scale", [&] { canvas->set_scaleFactor(2); }},
    };
    for (const auto& [what, change] : changes) {
        // Quiet frames leave the canvas with nothing to do, so a change it missed would show.
        Step(2);
        // A layout still pending from earlier would also pick up the coming change and hide that
        // the change itself went unnoticed.
        EXPECT_FALSE(canvas->rectTransform()->layoutDirty()) << "before: " << what;
        change();
        Step();
        // Copied before the forced update overwrites the rectangles. If the frame missed the
        // change, the update moves something and the two lists differ.
        const auto laidOut = Corners(canvas);
        Canvas::ForceUpdateCanvases();
        EXPECT_TRUE(SameCorners(laidOut, Corners(canvas))) << what;
    }
}
