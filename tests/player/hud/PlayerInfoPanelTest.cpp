/*
 * Checks the health bar's fill and colour, first by setting values directly and then through the
 * getter that the panel polls as frames pass. The fixture has already given the panel a getter and
 * a maximum of 200.
 */
#include "HudFixture.h"
#include "platform/core/Time.h"

namespace {

using hudtest::HudTest;

class PlayerInfoPanelTest : public HudTest {};

TEST_F(PlayerInfoPanelTest, FillAndColourFollowTheShare) {
    // The rows bracket the low colour: 80 of 200 (0.4) has it, 100 of 200 (0.5) does not. 300 of
    // 200 is held at 1.
    struct Case {
        float hp, max;
        bool isCar;
        float fill;
        bool low;
    } cases[] = {
        {100, 200, false, 0.5f, false}, {100, 200, true, 0.5f, false}, {80, 200, false, 0.4f, true},
        {80, 200, true, 0.4f, true},    {300, 200, false, 1.0f, false}, {0, 200, true, 0.0f, true},
        {50, 0, false, 0.0f, true},  // no maximum: empty, not a division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hp << "/" << c.max << (c.isCar ? " car" : ""));
        // Set before the fill, because it decides which full colour applies.
        bar->isShowingCarHealth = c.isCar;
        bar->SetHealthFill(c.hp, c.max);
        EXPECT_FLOAT_EQ(bar->HealthFill->fillAmount(), c.fill);
        const engine::Color full = c.isCar ? bar->CarFullHealthColor : bar->FullHealthColor;
        EXPECT_EQ(bar->HealthFill->color(), c.low ? bar->LowHealthColor : full);
    }
}

TEST_F(PlayerInfoPanelTest, RefreshesFromItsGetterButOnEveryFiftiethFrame) {
    Frames(1);
    EXPECT_FLOAT_EQ(bar->HealthFill->fillAmount(), 0.5f);  // 100 of 200
    while ((engine::Time::frameCount + 1) % 50 != 0) Frames(1);
    // The loop above stops one frame short of a multiple of 50, at 49 for example, so the next
    // frame is the skipped one.
    character->health = 150.0f;
    Frames(1);  // a fiftieth frame: not read
    EXPECT_FLOAT_EQ(bar->HealthFill->fillAmount(), 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->HealthFill->fillAmount(), 0.75f);

    bar->SetHealth([] { return 10.0f; }, 0, false);
    // No frame runs in between, so SetHealth applies the value at once.
    EXPECT_FLOAT_EQ(bar->HealthFill->fillAmount(), 0.0f);
}

}  // namespace
