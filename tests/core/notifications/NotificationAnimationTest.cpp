/*
 * Checks the two animations used by notifications: the outline that closes in around a new text,
 * and the group that fades out and returns. Each test starts an animation, moves time on in steps
 * and reads scale and alpha at chosen moments. The sample times sit a little past the point where
 * a stage should be done, so frame rounding does not matter.
 */
#include <gtest/gtest.h>

#include "core/notifications/NotificationFader.h"
#include "core/notifications/NotificationTextAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/testing/EngineTest.h"
#include "platform/tween/TweenManager.h"
#include "platform/tweenui/UiTweens.h"

using namespace engine;

namespace {

class NotificationAnimationTest : public engine::testing::EngineTest {
protected:
    static GameObject* Ui(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        return go;
    }
};

// The outline starts at scale 3 and unseen. By 0.35 s it is opaque, by 0.6 s it is pulsing above
// its final scale, and by 1.35 s it is back at 1 and faded out.
TEST_F(NotificationAnimationTest, OutlineShrinksInPulsesAndFadesAwayLeavingOtherTweensAlone) {
    GameObject* line = Ui("Line");
    line->AddComponent<Text>();
    auto* animator = line->AddComponent<NotificationTextAnimator>();
    animator->maskTransform = dynamic_cast<RectTransform*>(Ui("Mask")->transform());
    GameObject* outline = Ui("Outline");
    animator->outlineTransform = dynamic_cast<RectTransform*>(outline->transform());
    animator->imgOutLine = outline->AddComponent<Image>();
    animator->imgoutLineFill = Ui("Fill")->AddComponent<Image>();
    animator->outlineFillColor = Color(1, 1, 1, 0.4f);
    animator->outlineFinalScale = 1.0f;
    animator->outlineLoopScale = 1.2f;
    animator->loopRepeatCount = 2;
    animator->outlineLoopDelay = 0.4f;  // after the shrink
    // An unrelated ten-second tween shares the TweenManager. It must still advance when the
    // animator restarts its own tweens.
    float other = 0.0f;
    TweenManager::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 10.0f);

    animator->ShowText("Hello");
    EXPECT_EQ(line->GetComponent<Text>()->text(), "Hello");
    EXPECT_EQ(outline->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_FLOAT_EQ(animator->imgOutLine->color().a, 0.0f);
    StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(animator->imgOutLine->color().a, 1.0f);
    // The fill fades in to the alpha of its configured colour, 0.4, while the outline goes to
    // full.
    EXPECT_NEAR(animator->imgoutLineFill->color().a, 0.4f, 1e-5f);
    StepSeconds(0.25f);
    EXPECT_GT(outline->transform()->localScale().x, 1.0f);  // pulsing
    StepSeconds(0.75f);
    EXPECT_EQ(outline->transform()->localScale(), Vector3(1, 1, 1));  // out and back again
    EXPECT_FLOAT_EQ(animator->imgOutLine->color().a, 0.0f);
    EXPECT_FLOAT_EQ(animator->imgoutLineFill->color().a, 0.0f);

    animator->ShowText("Again");  // restarts from the beginning
    EXPECT_EQ(outline->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_GT(other, 0.0f);
    EXPECT_EQ(TweenManager::TotalPlayingTweens(), 1);
}

// The alpha is back at 1 by 1.6 s. That is sooner than 0.5 + 1.0 + 0.5 = 2.0 s, so waitTime is not
// a pause added between two full fades.
TEST_F(NotificationAnimationTest, FaderFadesOutAndBackInAndIgnoresCallsMeanwhile) {
    GameObject* go = Ui("Group");
    auto* group = go->AddComponent<CanvasGroup>();
    auto* fader = go->AddComponent<NotificationFader>();
    fader->notificationGroup = group;
    fader->fadeDuration = 0.5f;
    fader->waitTime = 1.0f;
    fader->FadeInOutNotificationGroup();
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // Had this call restarted the routine at 0.6 s, the group could not be fully visible again one
    // second later.
    fader->FadeInOutNotificationGroup();  // ignored
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    StepSeconds(0.5f);  // the routine has ended: a new call fades again
    fader->FadeInOutNotificationGroup();
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

}  // namespace
