/*
 * Runs the UI shortcuts on one widget and a separate label. The first test starts several tweens
 * together and checks them halfway and at the end, which also shows that tweens on one component
 * do not disturb each other. The second looks tweens up by the component they act on.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/testing/EngineTest.h"
#include "platform/tween/TweenManager.h"
#include "platform/tweenui/UiTweens.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

class UiTweensFixture : public testing::EngineTest {
protected:
    // The rectangle, image and canvas group share one game object; the text has an object of its
    // own.
    void SetUp() override {
        GameObject* go = GameObject::Create("widget");
        rect = go->AddComponent<RectTransform>();
        image = go->AddComponent<Image>();
        group = go->AddComponent<CanvasGroup>();
        text = GameObject::Create("label")->AddComponent<Text>();
    }
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    CanvasGroup* group = nullptr;
    Text* text = nullptr;
};

TEST_F(UiTweensFixture, ShortcutsMoveTheirValueHalfwayAndToTheEnd) {
    rect->set_anchoredPosition({10, 20});
    image->set_color({1, 0.5f, 0, 1});
    image->set_fillAmount(1);
    UiTweens::AnchorPosX(rect, 30, 1.0f)->SetEase(Ease::Linear);
    UiTweens::Size(rect, {200, 50}, 1.0f)->SetEase(Ease::Linear);
    UiTweens::Fade(image, 0.0f, 1.0f)->SetEase(Ease::Linear);
    UiTweens::FillAmount(image, 0.0f, 1.0f)->SetEase(Ease::Linear);
    UiTweens::Fade(group, 0.5f, 1.0f)->SetEase(Ease::Linear);
    UiTweens::ColorTo(text, Color::black(), 1.0f)->SetEase(Ease::Linear);

    Step(2, 0.25f);
    // From 10 to 30 the middle is 20; y keeps its 20, since AnchorPosX moves x alone.
    EXPECT_EQ(rect->anchoredPosition(), Vector2(20, 20));
    // A new rectangle measures 100 by 100, so halfway to 200 by 50 is 150 by 75.
    EXPECT_EQ(rect->sizeDelta(), Vector2(150, 75));
    EXPECT_EQ(image->color(), Color(1, 0.5f, 0, 0.5f));  // the alpha alone
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
    // The text starts white. Black is opaque too, so the alpha stays at 1 while the colour
    // darkens.
    EXPECT_EQ(text->color(), Color(0.5f, 0.5f, 0.5f, 1));

    Step(2, 0.25f);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(30, 20));
    EXPECT_EQ(image->color(), Color(1, 0.5f, 0, 0));
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_EQ(text->color(), Color::black());
}

TEST_F(UiTweensFixture, TweensAreFoundByTheirComponent) {
    UiTweens::Fade(image, 0.0f, 1.0f);
    UiTweens::AnchorPos(rect, {5, 5}, 1.0f);
    EXPECT_TRUE(TweenManager::IsTweening(image));
    // The image and the rectangle sit on the same object, so the count of 1 and the surviving
    // rectangle tween show that lookup goes by component and not by game object.
    EXPECT_EQ(TweenManager::Kill(image), 1);
    EXPECT_FALSE(TweenManager::IsTweening(image));
    EXPECT_TRUE(TweenManager::IsTweening(rect));
}

}  // namespace
}  // namespace engine
