#include <string>
#include <vector>

#include "platform/testing/EngineTest.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "UITestScene.h"

using namespace engine;
using namespace uitest;

namespace {

class PointerRoutingTest : public engine::testing::EngineTest {
protected:
    Button* Tracked(Button* button) {
        const std::string name = button->gameObject()->name();
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    std::vector<std::string> clicks;
};

}  // namespace

TEST_F(PointerRoutingTest, ClickGoesToTheTopMostTargetAndUpToItsButton) {
    // The high-order canvas is made first, the low one after it: sorting order beats creation.
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* low = MakeCanvas("Low", 0);
    Tracked(MakeButton("Front", top, {100, 100}, {0, 0}));
    Button* back1 = Tracked(MakeButton("Back1", low, {400, 100}, {100, 0}));
    Button* back2 = Tracked(MakeButton("Back2", low, {400, 100}, {100, 0}));  // later sibling: drawn over Back1
    auto* label = MakeRect("Label", back2, {50, 50}, {150, 0})->gameObject()->AddComponent<Text>();
    label->set_text("Go");

    EventSystem::Click(Screen({0, 0}));     // Front over both backs
    EventSystem::Click(Screen({100, 0}));   // only the backs
    EventSystem::Click(Screen({250, 0}));   // the label: its button takes the click
    EventSystem::Click(Screen({600, 0}));   // nothing there
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back2", "Back2"}));

    // Clicking an object by name clicks whatever lies on top of it.
    clicks.clear();
    EXPECT_FALSE(EventSystem::Click(back1->gameObject()));
    EXPECT_TRUE(EventSystem::Click(label->gameObject()));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back2", "Back2"}));
}

TEST_F(PointerRoutingTest, CanvasGroupsLockOrLetClicksThrough) {
    struct Case {
        bool interactable;
        bool blocksRaycasts;
        std::vector<std::string> clicked;
    };
    const Case cases[] = {
        {true, true, {"Front"}},
        {false, true, {}},  // the locked button still takes the press, so nothing below is clicked
        {true, false, {"Back"}},
        {false, false, {"Back"}},
    };
    for (const Case& c : cases) {
        clicks.clear();
        Canvas* canvas = MakeCanvas("Canvas");
        Tracked(MakeButton("Back", canvas));
        RectTransform* panel = MakeRect("Panel", canvas, {300, 300});
        auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
        Button* front = Tracked(MakeButton("Front", panel));
        group->set_interactable(c.interactable);
        group->set_blocksRaycasts(c.blocksRaycasts);

        EventSystem::Click(Screen({0, 0}));
        EXPECT_EQ(clicks, c.clicked) << c.interactable << c.blocksRaycasts;
        EXPECT_EQ(front->IsInteractable(), c.interactable);
        Object::DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(PointerRoutingTest, RaycastersMasksAndSwitchesDecideWhatCanBeHit) {
    Canvas* silent = MakeCanvas("NoRaycaster", 10, false);
    Tracked(MakeButton("Unreachable", silent));
    Canvas* canvas = MakeCanvas("Canvas");
    Button* back = Tracked(MakeButton("Back", canvas, {800, 200}));
    Image* maskImage = MakeImage("MaskArea", canvas, {100, 100}, {-300, 0});
    maskImage->set_raycastTarget(false);
    maskImage->gameObject()->AddComponent<Mask>();
    Tracked(MakeButton("Clipped", maskImage, {400, 100}, {150, 0}));  // pokes out of its mask to the right

    EventSystem::Click(Screen({0, 0}));     // Unreachable's canvas cannot be hit: Back
    EventSystem::Click(Screen({-300, 0}));  // inside the mask
    EventSystem::Click(Screen({-100, 0}));  // Clipped is drawn here but masked away
    back->set_interactable(false);
    EventSystem::Click(Screen({0, 0}));
    back->set_interactable(true);
    back->GetComponent<Image>()->set_raycastTarget(false);
    EventSystem::Click(Screen({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Clipped", "Back"}));
}

TEST_F(PointerRoutingTest, ReleaseElsewhereOrDragAwayCancelsTheClick) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* viewport = MakeRect("Scroll", canvas, {400, 400});
    viewport->gameObject()->AddComponent<Image>();
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("Content", viewport, {400, 1200});
    scroll->set_content(content);
    scroll->set_horizontal(false);
    Tracked(MakeButton("Row", content, {400, 100}));
    Tracked(MakeButton("Other", canvas, {100, 100}, {600, 0}));

    // A wobble inside the drag threshold still clicks.
    EventSystem::PointerDown(0, Screen({0, 0}));
    EventSystem::PointerMove(0, Screen({0, 5}));
    EventSystem::PointerUp(0, Screen({0, 5}));
    // Released over another button: no click for either.
    EventSystem::PointerDown(0, Screen({0, 0}));
    EventSystem::PointerUp(0, Screen({600, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row"}));

    // A drag past the threshold goes to the scroll view (from where it started dragging), and
    // the press is no longer a click.
    const Vector2 before = content->anchoredPosition();
    EventSystem::PointerDown(0, Screen({0, 0}));
    EventSystem::PointerMove(0, Screen({0, 30}));
    EventSystem::PointerMove(0, Screen({0, 80}));
    EventSystem::PointerUp(0, Screen({0, 80}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row"}));
    EXPECT_FLOAT_EQ(content->anchoredPosition().y - before.y, 50.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, before.x);
}
