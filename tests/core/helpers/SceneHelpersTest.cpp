/*
 * Runs four small scene components against a simulated engine and checks what each leaves on its
 * object. Every test builds its own objects, moves time on by whole frames or by seconds, then
 * reads transforms, sizes, tweens or object handles. Components whose fields matter during waking
 * are added to an inactive object and switched on afterwards.
 */
#include <gtest/gtest.h>

#include "core/helpers/GridFitter.h"
#include "core/helpers/LifeTime.h"
#include "core/helpers/LookAtCamera.h"
#include "core/helpers/ObjectShaker.h"
#include "platform/core/GameObject.h"
#include "platform/testing/EngineTest.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

class SceneHelpersTest : public engine::testing::EngineTest {};

// The expected widths fit (width - 110) / 2 with a floor of zero: 600 gives 245, 300 gives 95, and
// 100 would give -5, so 0. The cell height stays at 80 throughout.
TEST_F(SceneHelpersTest, GridFitterMakesTwoColumnsOnceTheLayoutIsSettled) {
    struct Case {
        float width;
        float cellWidth;
    } cases[] = {{600, 245}, {300, 95}, {100, 0}};  // never a negative width
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Grid");
        go->AddComponent<RectTransform>()->set_sizeDelta({c.width, 400});
        auto* grid = go->AddComponent<GridLayoutGroup>();
        grid->set_cellSize({100, 80});
        go->SetActive(false);  // wired before it wakes
        go->AddComponent<GridFitter>()->LayoutGroup = grid;
        go->SetActive(true);
        Step();
        EXPECT_EQ(grid->cellSize(), Vector2(100, 80)) << c.width;  // one end of frame is not enough
        Step();
        EXPECT_EQ(grid->cellSize(), Vector2(c.cellWidth, 80)) << c.width;
    }
}

TEST_F(SceneHelpersTest, LifeTimeDestroysItsObjectThreeSecondsAfterItStarts) {
    GameObject* go = GameObject::Create("Effect");
    go->AddComponent<LifeTime>();
    // The handle turns false once the object is destroyed, so it can be tested where the raw
    // pointer could not.
    Ref<GameObject> handle(go);
    StepSeconds(2.9f);
    EXPECT_TRUE(handle);
    StepSeconds(0.2f);
    EXPECT_FALSE(handle);
}

TEST_F(SceneHelpersTest, ObjectShakerShakesWhatItIsToldTo) {
    GameObject* go = GameObject::Create("Sign");
    auto* shaker = go->AddComponent<ObjectShaker>();
    shaker->TargetObject = go->transform();
    // With neither flag set a shake starts no tween; each of the two flags then adds one.
    shaker->Shake();
    EXPECT_EQ(TweenManager::TotalPlayingTweens(), 0);

    shaker->ShakePosition = true;
    shaker->ShakeRotation = true;
    shaker->Shake();
    EXPECT_EQ(TweenManager::TotalPlayingTweens(), 2);
    StepSeconds(0.5f);
    EXPECT_NE(go->transform()->localPosition(), Vector3::zero());
    // 1.1 s after the shake began, position and rotation must both be back at rest, with no drift
    // left behind.
    StepSeconds(0.6f);
    EXPECT_EQ(go->transform()->localPosition(), Vector3::zero());
    EXPECT_NEAR(Quaternion::Angle(go->transform()->localRotation(), Quaternion::identity()), 0.0f, 0.01f);
}

TEST_F(SceneHelpersTest, LookAtCameraFacesTheMainCameraOnceOrEveryFrame) {
    // The camera stands on the z axis before either looker wakes, so both first face (0, 0, 1).
    // After it moves to the x axis only the looker without lookOnlyOnAwake turns to (1, 0, 0).
    GameObject* cam = GameObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->set_position({0, 0, 10});
    GameObject* once = GameObject::Create("Once");
    once->SetActive(false);
    once->AddComponent<LookAtCamera>()->lookOnlyOnAwake = true;
    once->SetActive(true);
    GameObject* always = GameObject::Create("Always");
    always->AddComponent<LookAtCamera>();
    Step();
    EXPECT_EQ(once->transform()->forward(), Vector3(0, 0, 1));
    EXPECT_EQ(always->transform()->forward(), Vector3(0, 0, 1));
    cam->transform()->set_position({10, 0, 0});
    Step();
    EXPECT_EQ(once->transform()->forward(), Vector3(0, 0, 1));
    EXPECT_EQ(always->transform()->forward(), Vector3(1, 0, 0));
}

}  // namespace
