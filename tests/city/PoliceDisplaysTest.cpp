/*
 * Checks what the police displays show: the wanted stars, the busted countdown bar and the police
 * meter. Each test calls Build first, since the stars and meter pointers are null until then, and
 * drives the displays directly. It then steps time to look at fills and tweens midway and at their
 * end, with step lengths just off the moments where something changes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PoliceScene.h"
#include "platform/tween/TweenManager.h"

namespace police_test {
namespace {

class PoliceDisplaysTest : public PoliceTest {};

TEST_F(PoliceDisplaysTest, StarsShowUpToTheLevelPunchingOnlyTheNewOnes) {
    Build();
    // Both values lie outside the five stars: 0 asks for none and 6 is one past the last level, so
    // neither shows a star.
    for (int level : {0, 6}) {
        stars->SetWantedLevel(level);
        EXPECT_EQ(StarsShown(), 0) << level;
    }
    stars->SetWantedLevel(1);
    Step(90);  // the first punch is over
    stars->SetWantedLevel(3);
    EXPECT_EQ(StarsShown(), 3);
    EXPECT_FALSE(engine::TweenManager::IsTweening(stars->Stars[0].get()));
    EXPECT_TRUE(engine::TweenManager::IsTweening(stars->Stars[1].get()));
    EXPECT_TRUE(engine::TweenManager::IsTweening(stars->Stars[2].get()));
    stars->StopFading();
    EXPECT_FALSE(engine::TweenManager::IsTweening(stars->Stars[1].get()));
    stars->SetWantedLevel(2);  // levels only rise: nothing is hidden
    EXPECT_EQ(StarsShown(), 3);
}

TEST_F(PoliceDisplaysTest, TheBustedMeterFillsOverItsTotalAndPulsesFromThreeQuarters) {
    Build();
    meter->StartBustedMeter(4.0f);
    StepSeconds(2.0f);
    meter->StartBustedMeter(4.0f);  // the running fill keeps its counter
    // 2 + 0.95 = 2.95 s of 4 s is a fill of about 0.74, just short of 0.75; a restarted counter
    // would give only about 0.24. The next 0.1 s brings it to 3.05 / 4 = 0.76, where the pulse
    // runs.
    StepSeconds(0.95f);
    EXPECT_NEAR(meter->imgBusterMeter->fillAmount(), 0.74f, 0.01f);
    EXPECT_FALSE(meter->corPulseTween.IsRunning());
    StepSeconds(0.1f);
    EXPECT_TRUE(meter->corPulseTween.IsRunning());
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(meter->imgBusterMeter->fillAmount(), 1.0f);

    meter->StopBusted();
    EXPECT_FALSE(meter->corPulseTween.IsRunning());
    EXPECT_EQ(meter->outLineBusted->effectDistance(), (engine::Vector2{meter->smallPulse, meter->smallPulse}));
    // The bar is checked only once the hide duration is over, with 0.05 s to spare.
    StepSeconds(meter->bustedHideDuraiton + 0.05f);
    EXPECT_FLOAT_EQ(meter->imgBusterMeter->fillAmount(), 0.0f);
}

// Started with no time to fill, the bar shows full instead of 0/0.
TEST_F(PoliceDisplaysTest, ABustedMeterWithoutTimeShowsFull) {
    Build();
    meter->StartBustedMeter(0.0f);
    EXPECT_FALSE(std::isnan(meter->imgBusterMeter->fillAmount()));
    EXPECT_FLOAT_EQ(meter->imgBusterMeter->fillAmount(), 1.0f);
    // A further frame must not bring the division by the zero total back.
    Step();
    EXPECT_FLOAT_EQ(meter->imgBusterMeter->fillAmount(), 1.0f);
}

TEST_F(PoliceDisplaysTest, ThePoliceMeterClampsItsValueAndResetsEmpty) {
    Build();
    meter->ShowPoliceMeter();
    StepSeconds(meter->startFillDuraiton + 0.05f);
    EXPECT_FLOAT_EQ(meter->imgPoliceMeter->fillAmount(), 1.0f);
    meter->SetMeterValue(1.5f);
    EXPECT_FLOAT_EQ(meter->imgPoliceMeter->fillAmount(), 1.0f);
    meter->SetMeterValue(-0.5f);
    EXPECT_FLOAT_EQ(meter->imgPoliceMeter->fillAmount(), 0.0f);
    meter->ShowPoliceMeter();
    Step();
    meter->ResetAllPoliceMeter();  // the fill-up is killed, not left to finish
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(meter->imgPoliceMeter->fillAmount(), 0.0f);
    EXPECT_GE(meter->startFillTweenID, 123456);
    EXPECT_LT(meter->startFillTweenID, 654321);
}

}  // namespace
}  // namespace police_test
