/*
 * Runs material and camera shortcuts side by side for one second and checks them halfway and at
 * the end. Several tweens share one material, so the test also shows that they leave each other's
 * properties alone. The material and the camera themselves serve as the keys for IsTweening.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/testing/EngineTest.h"
#include "platform/tween/TweenManager.h"
#include "platform/tweenrender/RenderTweens.h"

namespace engine {
namespace {

class RenderTweensTest : public testing::EngineTest {};

TEST_F(RenderTweensTest, MaterialAndCameraShortcutsReachTheirEnds) {
    Material paint{Shader::Find("Standard")};
    paint.set_color({1, 0, 0, 1});
    paint.SetColor("_Tint", Color::white());
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    RenderTweens::ColorTo(&paint, Color::blue(), 1.0f)->SetEase(Ease::Linear);
    RenderTweens::Fade(&paint, 0.0f, 1.0f, "_Tint")->SetEase(Ease::Linear);
    RenderTweens::Offset(&paint, {1, 0.5f}, 1.0f)->SetEase(Ease::Linear);
    RenderTweens::FieldOfView(camera, 40.0f, 1.0f)->SetEase(Ease::Linear);
    Step(2, 0.25f);
    EXPECT_EQ(paint.color(), Color(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(paint.GetColor("_Tint"), Color(1, 1, 1, 0.5f));
    EXPECT_EQ(paint.mainTextureOffset(), Vector2(0.5f, 0.25f));
    // Halfway to 40 is 50, so the camera starts from its default of 60.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
    EXPECT_TRUE(TweenManager::IsTweening(&paint));
    Step(2, 0.25f);
    EXPECT_EQ(paint.color(), Color::blue());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    // A finished tween is no longer found by its target.
    EXPECT_FALSE(TweenManager::IsTweening(camera));
}

}  // namespace
}  // namespace engine
