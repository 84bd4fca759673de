/*
 * Checks how a scroll view turns its content's place into a normalised position and back, and how
 * it stays in step with a scrollbar. The content is 1200 high in a 400 high view, so 800 units can
 * scroll and the anchored y runs from -400 (top in view) to 400 (bottom in view). The listener
 * records just the vertical part of each change.
 */
#include <vector>

#include "platform/testing/EngineTest.h"
#include "platform/ui/ScrollRect.h"
#include "UITestScene.h"

using namespace engine;
using namespace uitest;

namespace {

class ScrollRectTest : public engine::testing::EngineTest {
protected:
    ScrollRectTest() {
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform* view = MakeRect("Scroll", canvas, {400, 400});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = MakeRect("Content", view, {400, 1200});
        scroll->set_content(content);
        scroll->onValueChanged.AddListener([this](Vector2 p) { events.push_back(p.y); });
        bar = MakeRect("Bar", canvas, {20, 400}, {250, 0})->gameObject()->AddComponent<Scrollbar>();
        // Bottom to top makes the bar's 1 mean the top, the same sense as the vertical normalised
        // position.
        bar->set_direction(Scrollbar::Direction::BottomToTop);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Scrollbar* bar = nullptr;
    std::vector<float> events;
};

}  // namespace

TEST_F(ScrollRectTest, NormalisedPositionsPlaceTheContentEdges) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
    scroll->set_verticalNormalizedPosition(1.0f);  // top of the content in view
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, -400.0f);
    scroll->set_verticalNormalizedPosition(0.0f);  // bottom in view
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400.0f);
    scroll->set_verticalNormalizedPosition(0.0f);
    // The second set to 0 changes nothing and adds no event.
    EXPECT_EQ(events, (std::vector<float>{1.0f, 0.0f}));

    // Content no wider than the view: the position tells which side it is on.
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    content->set_anchoredPosition({-10, 400});
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, AScrollbarFollowsTheContentAndMovesIt) {
    scroll->set_verticalScrollbar(bar);
    Step();
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    EXPECT_FLOAT_EQ(bar->size(), 400.0f / 1200.0f);
    scroll->set_verticalNormalizedPosition(1.0f);
    // The bar is read after a frame step, once the view has passed its position on.
    Step();
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    bar->set_value(0.25f);
    Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
    // Attaching the bar and syncing it raise no event of their own: one for the set on the view,
    // one for the set on the bar.
    EXPECT_EQ(events, (std::vector<float>{1.0f, 0.25f}));
}
