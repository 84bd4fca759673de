/*
 * Checks UI helpers on a real canvas: number remapping, an item selector with buttons and an
 * animation, slider limits and scroll positions. MakeRect builds the rectangles, and MakeSelector
 * puts a complete selector together from them while it is inactive, then activates it. The
 * selector reports its changes through a listener into the fixture's selections, which the tests
 * compare with the values they expect.
 */
#include <cmath>
#include <vector>

#include "core/ui/ComponentExtensions.h"
#include "core/ui/Extensions.h"
#include "core/ui/UIItemSelector.h"
#include "platform/core/GameObject.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/SpriteCatalog.h"

using namespace engine;

namespace {

// A null parent leaves the rectangle at the top of the scene. Size and position are set after
// parenting, so the position counts from the parent given here.
RectTransform* MakeRect(const char* name, Component* parent, Vector2 size, Vector2 position = {0, 0}) {
    GameObject* go = GameObject::Create(name);
    auto* rect = go->AddComponent<RectTransform>();
    if (parent) rect->SetParent(parent->transform(), false);
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(position);
    return rect;
}

class UIUtilitiesTest : public engine::testing::EngineTest {
protected:
    UIUtilitiesTest() {
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<RectTransform>();
        canvas = go->AddComponent<Canvas>();
        go->AddComponent<GraphicRaycaster>();
    }
    // The listeners write into this fixture: the UI goes while it lives.
    ~UIUtilitiesTest() override { Object::DestroyImmediate(canvas->gameObject()); }

    UIItemSelector* MakeSelector(int items, bool canBeNull) {
        RectTransform* root = MakeRect("Selector", canvas, {300, 100});
        root->gameObject()->SetActive(false);  // fields are set before it wakes
        auto* selector = root->gameObject()->AddComponent<UIItemSelector>();
        selector->ContentRect = MakeRect("Strip", root, {300, 100});
        // The resting layout: neighbours 50 wide at x -80 and 80, the current image 80 wide
        // between them. The animation test expects these sizes to come back.
        selector->PreviousItemImg = MakeRect("Prev", selector->ContentRect, {50, 50}, {-80, 0})->gameObject()->AddComponent<Image>();
        selector->CurrentItemImg = MakeRect("Cur", selector->ContentRect, {80, 80})->gameObject()->AddComponent<Image>();
        selector->NextItemImg = MakeRect("Next", selector->ContentRect, {50, 50}, {80, 0})->gameObject()->AddComponent<Image>();
        selector->NextBttn = MakeRect("NextBttn", root, {40, 40}, {200, 0})->gameObject()->AddComponent<Button>();
        selector->NextBttn->gameObject()->AddComponent<Image>();
        selector->PreviousBttn = MakeRect("PrevBttn", root, {40, 40}, {-200, 0})->gameObject()->AddComponent<Button>();
        selector->PreviousBttn->gameObject()->AddComponent<Image>();
        selector->ItemsCount = items;
        selector->CanBeNull = canBeNull;
        // Attached before activation, so anything raised from then on is recorded; a test that
        // wants only its own step clears the list first.
        selector->OnValueChange.AddListener([this](int v) { selections.push_back(v); });
        root->gameObject()->SetActive(true);
        return selector;
    }

    Canvas* canvas = nullptr;
    std::vector<int> selections;
};

}  // namespace

TEST_F(UIUtilitiesTest, RemapTable) {
    struct Case {
        float value, from1, to1, from2, to2, result;
    };
    // The mapping is linear and does not clamp: 15 in 0..10 gives 1.5 in 0..1. A reversed source
    // works too: 5 in 10..0 is half way, hence 50. And -1 in -2..2 is a quarter of the way, which
    // is 1 in 0..4.
    const Case cases[] = {
        {5, 0, 10, 0, 100, 50},   {0, 0, 10, 20, 40, 20},  {15, 0, 10, 0, 1, 1.5f},
        {5, 10, 0, 0, 100, 50},   {-1, -2, 2, 0, 4, 1},
        {3, 2, 2, 7, 9, 7},       // empty source range: the lower bound of the target
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ComponentExtensions::Remap(c.value, c.from1, c.to1, c.from2, c.to2), c.result) << c.value;
    RectTransform* rect = MakeRect("R", canvas, {1, 1});
    EXPECT_EQ(ComponentExtensions::rectTransform(rect->gameObject()->AddComponent<Image>()), rect);
    // A plain Transform is no RectTransform, and a null component is accepted; both give null.
    EXPECT_EQ(ComponentExtensions::rectTransform(GameObject::Create("Plain")->transform()), nullptr);
    EXPECT_EQ(ComponentExtensions::rectTransform(nullptr), nullptr);
}

TEST_F(UIUtilitiesTest, SelectorStepsWithAndWithoutNone) {
    struct Case {
        bool canBeNull;
        int from;
        bool next;
        int to;
    };
    // Three items have the indices 0 to 2. Where none is allowed, -1 sits between the last and the
    // first, so going forward runs 2, -1, 0; otherwise 2 wraps straight to 0, and 0 back to 2.
    const Case cases[] = {
        {true, 2, true, -1},  {true, -1, true, 0},  {true, 0, false, -1}, {true, -1, false, 2},
        {true, 1, false, 0},  {true, 0, true, 1},
        {false, 2, true, 0},  {false, 0, false, 2}, {false, 1, true, 2},
    };
    for (const Case& c : cases) {
        UIItemSelector* selector = MakeSelector(3, c.canBeNull);
        selector->set_SelectedItem(c.from);
        // Whatever was recorded so far is dropped, so the comparison below proves that the step
        // reports its new value exactly once.
        selections.clear();
        c.next ? selector->NextItem() : selector->PreviousItem();
        EXPECT_EQ(selector->SelectedItem(), c.to) << c.canBeNull << " " << c.from << (c.next ? " next" : " previous");
        EXPECT_EQ(selections, std::vector<int>{c.to});
        Object::DestroyImmediate(selector->gameObject());
    }
}

TEST_F(UIUtilitiesTest, SelectorWithoutItemsSelectsNothing) {
    // Without items both settings behave alike: a step raises nothing and leaves -1, and a step
    // after writing 0 ends at -1 as well.
    for (bool canBeNull : {true, false}) {
        UIItemSelector* selector = MakeSelector(0, canBeNull);
        selections.clear();
        selector->NextItem();
        EXPECT_EQ(selector->SelectedItem(), -1);
        selector->set_SelectedItem(0);
        selector->PreviousItem();
        EXPECT_EQ(selector->SelectedItem(), -1);
        EXPECT_TRUE(selections.empty());
        Object::DestroyImmediate(selector->gameObject());
    }
}

TEST_F(UIUtilitiesTest, SelectorButtonsStepAndAnimateBackToRest) {
    UIItemSelector* selector = MakeSelector(3, true);
    selector->set_SelectedItem(1);
    EXPECT_TRUE(selections.empty());  // writing the selection raises nothing
    // The event comes with the click itself, before any frame of the animation has run.
    ASSERT_TRUE(EventSystem::Click(selector->NextBttn->gameObject()));
    EXPECT_EQ(selections, std::vector<int>{2});

    Step(3);  // part way (0.05 s of 0.1 s): strip moving left, incoming image growing
    // The bounds ask only for a clear move away from the resting values, x 0 and size 50, so the
    // test does not depend on the exact curve.
    EXPECT_LT(selector->ContentRect->anchoredPosition().x, -20.0f);
    EXPECT_GT(selector->NextItemImg->rectTransform()->sizeDelta().x, 55.0f);
    StepSeconds(0.2f);
    // At the end the strip is back at 0 with every image at its resting size, ready for the next
    // step from the same layout. The current image rests at alpha 1, the neighbours at 0.25.
    EXPECT_EQ(selector->ContentRect->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(selector->CurrentItemImg->rectTransform()->sizeDelta(), Vector2(80, 80));
    EXPECT_FLOAT_EQ(selector->CurrentItemImg->color().a, 1.0f);
    EXPECT_EQ(selector->NextItemImg->rectTransform()->sizeDelta(), Vector2(50, 50));
    EXPECT_FLOAT_EQ(selector->NextItemImg->color().a, 0.25f);

    // Two clicks without a frame between them: the second is neither lost nor delayed, so the
    // selection goes from 2 to 1 to 0.
    ASSERT_TRUE(EventSystem::Click(selector->PreviousBttn->gameObject()));
    ASSERT_TRUE(EventSystem::Click(selector->PreviousBttn->gameObject()));  // during the animation: at once
    EXPECT_EQ(selections, (std::vector<int>{2, 1, 0}));
    StepSeconds(0.2f);
    EXPECT_EQ(selector->ContentRect->anchoredPosition(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(selector->PreviousItemImg->color().a, 0.25f);

    Sprite* icon = SpriteCatalog::Add("Icons/Test", "Test", 8, 8);
    selector->ChangeIcon(icon);
    EXPECT_EQ(selector->PreviousItemImg->sprite(), icon);
    EXPECT_EQ(selector->NextItemImg->sprite(), icon);
}

TEST_F(UIUtilitiesTest, SetLimitsOrderDecidesWhichChangesTheSliderReports) {
    auto* slider = MakeRect("Slider", canvas, {100, 20})->gameObject()->AddComponent<Slider>();
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // The maximum is raised before the value, since a slider clamps its value to the range it has
    // at that moment.
    slider->set_maxValue(100.0f);
    slider->set_value(50.0f);
    values.clear();

    ZQ::Extensions::SetLimits(slider, 60.0f, 80.0f);  // min first pulls the value up to 60
    ZQ::Extensions::SetLimits(slider, ZQ::SliderLimit(true, 0.5f, 3.7f));  // whole numbers, then 0.5 .. 3.7
    // In the second call whole numbers come first and leave 60 alone; the maximum of 3.7 then
    // clamps it to 3.7, which rounds to 4. With the maximum set first, 3.7 would have been
    // reported before the 4.
    EXPECT_EQ(values, (std::vector<float>{60.0f, 4.0f}));
    EXPECT_EQ(slider->value(), 4.0f);  // 3.7 clamped then rounded
    EXPECT_TRUE(slider->wholeNumbers());
    EXPECT_EQ(slider->minValue(), 0.5f);
    EXPECT_EQ(slider->maxValue(), 3.7f);
}

TEST_F(UIUtilitiesTest, ScrollHelpersMoveOnlyWhatTheySay) {
    RectTransform* view = MakeRect("Scroll", canvas, {400, 400});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("Content", view, {1200, 1200});
    scroll->set_content(content);
    RectTransform* item = MakeRect("Item", content, {100, 100}, {300, 200});
    // A starting y other than 0, so that an unwanted vertical move would show.
    content->set_anchoredPosition({0, 37});

    ZQ::Extensions::ScrollTo(scroll, nullptr);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 37));
    ZQ::Extensions::ScrollTo(scroll, item, {20, 999});  // only x moves; offset y is ignored
    // The item sits at x 300, so the content goes to -300, and the offset of 20 makes it -280.
    EXPECT_EQ(content->anchoredPosition(), Vector2(-280, 37));

    ZQ::Extensions::SetVerticalPosition(scroll, 1.0f, 0);  // at once
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    // The last argument is a delay in frames: with 2, the old position still holds after one Step
    // and the new one is there after the second. Both axes are requested together, and neither
    // request cancels the other.
    ZQ::Extensions::SetVerticalPosition(scroll, 0.0f, 2);
    ZQ::Extensions::SetHorizontalPosition(scroll, 1.0f, 2);
    Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.0f);
}
