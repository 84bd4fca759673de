/*
 * Checks that a slider keeps its value inside its limits, rounds it when asked, and raises its
 * event just for real changes, whether the value comes from code or from the pointer. The
 * fixture's listener gathers the raised values, and TakeEvents hands them over and empties the
 * list, so each check sees what happened since the last call.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "platform/testing/EngineTest.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "UITestScene.h"

using namespace engine;
using namespace uitest;

namespace {

class SliderTest : public engine::testing::EngineTest {
protected:
    SliderTest() {
        Canvas* canvas = MakeCanvas("Canvas");
        Image* track = MakeImage("Slider", canvas, {200, 20});
        slider = track->gameObject()->AddComponent<Slider>();
        slider->onValueChanged.AddListener([this](float v) { events.push_back(v); });
    }
    std::vector<float> TakeEvents() { return std::exchange(events, {}); }
    Slider* slider = nullptr;
    std::vector<float> events;
};

}  // namespace

TEST_F(SliderTest, EverySetClampsAndOnlyChangesRaiseTheEvent) {
    slider->SetValueWithoutNotify(0.0f);
    slider->set_maxValue(10.0f);
    // Within this test the name hides the Step used elsewhere to advance frames.
    struct Step {
        bool wholeNumbers;
        float set;
        float value;
        std::vector<float> events;
    };
    // The rows form one sequence: each starts from the value the row before left, so they can't be
    // reordered freely. NaN must leave the held 0 in place without an event.
    const Step steps[] = {
        {false, 5.0f, 5.0f, {5.0f}},
        {false, 5.0f, 5.0f, {}},  // same value: silent
        {false, 15.0f, 10.0f, {10.0f}},
        {false, 99.0f, 10.0f, {}},  // clamps to what it already holds
        {false, -3.0f, 0.0f, {0.0f}},
        {false, std::numeric_limits<float>::quiet_NaN(), 0.0f, {}},
        {false, 2.5f, 2.5f, {2.5f}},
        {true, 3.5f, 4.0f, {4.0f}},  // whole numbers round halves to even
        {true, 2.5f, 2.0f, {2.0f}},
        {true, 2.4f, 2.0f, {}},
    };
    for (const Step& s : steps) {
        slider->set_wholeNumbers(s.wholeNumbers);
        // Switching to whole numbers may itself move the value, here from 2.5, so such events are
        // dropped before the set under test.
        TakeEvents();
        slider->set_value(s.set);
        EXPECT_EQ(slider->value(), s.value) << s.set;
        EXPECT_EQ(TakeEvents(), s.events) << s.set;
    }
}

TEST_F(SliderTest, LimitsReclampTheValueAndNotifyOnlyWhenItMoves) {
    slider->set_maxValue(10.0f);
    slider->set_value(8.0f);
    TakeEvents();
    slider->set_maxValue(6.0f);  // value pulled down with it
    slider->set_minValue(1.0f);  // value already inside
    slider->set_wholeNumbers(true);
    EXPECT_EQ(slider->value(), 6.0f);
    // Of the three changes just the first moves the value, 8 to 6; 6 is above the new minimum and
    // already whole.
    EXPECT_EQ(TakeEvents(), std::vector<float>{6.0f});
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
    // The range is 1 to 6, so half way is 1 + 0.5 * 5 = 3.5.
    slider->set_normalizedValue(0.5f);  // 3.5 rounds to 4
    EXPECT_EQ(slider->value(), 4.0f);
    slider->SetValueWithoutNotify(2.0f);
    EXPECT_EQ(TakeEvents(), std::vector<float>{4.0f});
    slider->set_maxValue(1.0f);  // empty range: normalised value 0
    // With both limits at 1 the range is zero, so a plain division would not give a number.
    EXPECT_EQ(slider->normalizedValue(), 0.0f);
}

TEST_F(SliderTest, PressAndDragMoveTheValueToThePointerOnlyWhileInteractable) {
    slider->set_maxValue(100.0f);
    // The track spans screen x 860 .. 1060.
    EventSystem::PointerDown(0, Screen({-50, 0}));
    // 200 pixels cover 0 to 100, half a unit each: 50 pixels from the left end give 25, and the
    // press alone sets it.
    EXPECT_FLOAT_EQ(slider->value(), 25.0f);
    EventSystem::PointerMove(0, Screen({-48, 0}));  // drags start without a threshold
    EXPECT_FLOAT_EQ(slider->value(), 26.0f);
    EventSystem::PointerMove(0, Screen({500, 0}));  // beyond the end: clamped
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
    EventSystem::PointerUp(0, Screen({500, 0}));
    EXPECT_EQ(TakeEvents(), (std::vector<float>{25.0f, 26.0f, 100.0f}));

    slider->set_interactable(false);
    EventSystem::PointerDown(0, Screen({0, 0}));
    EventSystem::PointerUp(0, Screen({0, 0}));
    // A press at the centre would have given 50.
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
}
