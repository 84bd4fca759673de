/*
 * Checks the camera's mapping between world, viewport and screen, its pixel size and the choice of
 * the main camera. Each test starts from a scene holding one tagged camera with default settings,
 * on a screen taken to be 1920 by 1080. Tests change the camera's fields or transform and query it
 * again straight away, with no frame in between, so results have to follow the current settings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/core/Screen.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {

// A failure is reported at the line in here and not at the caller's, so table-driven tests add a
// trace naming the case.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public engine::testing::EngineTest {
protected:
    Camera* camera = nullptr;

    void SetUp() override {
        // The builder runs while the scene loads and stores the camera for the tests to use.
        LoadScene("s", [this] {
            GameObject* go = GameObject::Create("Main Camera");
            go->set_tag("MainCamera");
            camera = go->AddComponent<Camera>();
        });
    }
};

TEST_F(CameraTest, ProjectsPointsToTheScreenAndBack) {
    // Half the height seen at depth 10 with a vertical field of view of 60 degrees, about 5.77. A
    // point this high lies on the top edge of the screen.
    const float halfHeightAt10 = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    const float aspect = 1920.0f / 1080.0f;
    struct Case {
        bool orthographic;
        Vector3 cameraPosition;
        Vector3 cameraEuler;
        Vector3 world;
        // x and y are pixels from the bottom left, z is the distance in front of the camera. In
        // the last case an orthographic half height of 5 puts y = 2.5 at 540 + 540 * 2.5 / 5 =
        // 810.
        Vector3 screen;
    } cases[] = {
        {false, {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {960, 540, 10}},
        {false, {0, 0, 0}, {0, 0, 0}, {halfHeightAt10 * aspect, halfHeightAt10, 10}, {1920, 1080, 10}},
        {false, {0, 0, 0}, {0, 0, 0}, {-halfHeightAt10 * aspect * 0.5f, 0, 10}, {480, 540, 10}},
        {false, {5, 2, -3}, {0, 90, 0}, {15, 2, -3}, {960, 540, 10}},  // turned to look along +x
        {false, {0, 10, 0}, {90, 0, 0}, {0, 0, 0}, {960, 540, 10}},    // looking straight down
        {true, {0, 0, 0}, {0, 0, 0}, {5 * aspect, -5, 3}, {1920, 0, 3}},
        {true, {0, 0, 0}, {0, 0, 0}, {0, 2.5f, 7}, {960, 810, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "world " << c.world.x << "," << c.world.y << "," << c.world.z);
        // The camera is shared by all cases, so each one sets projection, position and rotation,
        // even to their defaults.
        camera->orthographic = c.orthographic;
        camera->transform()->set_position(c.cameraPosition);
        camera->transform()->set_eulerAngles(c.cameraEuler);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 0.05f);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
        // There and back through the viewport, which needs no expected viewport value of its own.
        ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(c.world)), c.world);
    }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneThroughThePoint) {
    camera->transform()->set_position({1, 2, 3});
    Ray centre = camera->ScreenPointToRay({960, 540, 0});
    // The near plane is 0.3 in front of the camera, so the ray starts at z = 3 + 0.3 and not at
    // the camera itself.
    ExpectNear(centre.origin, {1, 2, 3.3f});
    ExpectNear(centre.direction, {0, 0, 1});

    Ray corner = camera->ScreenPointToRay({1920, 1080, 0});
    // Depth 10 from a camera at z = 3 is the plane z = 13. The ray starts on the near plane and
    // runs at a slant, so the length needed to get there is the gap in z divided by the z part of
    // its direction.
    const float toDepth10 = (13.0f - corner.origin.z) / corner.direction.z;
    ExpectNear(corner.GetPoint(toDepth10), camera->ViewportToWorldPoint({1, 1, 10}));

    camera->orthographic = true;
    Ray flat = camera->ScreenPointToRay({0, 0, 0});
    ExpectNear(flat.direction, {0, 0, 1});
    // Orthographic rays are parallel, so the origin carries the offset: pixel (0, 0) is 5 * 16 / 9
    // = 8.89 to the left and 5 below the camera, at (-7.89, -3).
    ExpectNear(flat.origin, {1 - 5 * 1920.0f / 1080.0f, -3, 3.3f});
}

TEST_F(CameraTest, PixelRectFollowsTheRectAndTheTarget) {
    camera->rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
    EXPECT_EQ(camera->pixelWidth(), 960);
    EXPECT_EQ(camera->pixelHeight(), 1080);
    EXPECT_FLOAT_EQ(camera->aspect(), 960.0f / 1080.0f);
    // The right half covers pixels 960 to 1920, so a point straight ahead lands in its middle at
    // 1440.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {1440, 540, 10});

    RenderTexture target(256, 128);
    camera->rect = Rect(0, 0, 1, 1);
    camera->set_targetTexture(&target);
    EXPECT_EQ(camera->pixelWidth(), 256);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // An aspect set by hand holds until ResetAspect, which goes back to the target's 256 / 128.
    camera->set_aspect(1.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // The target is a local of this test, so the camera must let go of it; without one, the size
    // comes from the screen again.
    camera->set_targetTexture(nullptr);

    Screen::width = 1080;
    Screen::height = 2340;
    EXPECT_EQ(camera->pixelHeight(), 2340);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), camera);
    // An untagged camera counts among all cameras but cannot be the main one.
    Camera* other = GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    EXPECT_EQ(Camera::main(), camera);
    camera->set_enabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    other->gameObject()->set_tag("MainCamera");
    EXPECT_EQ(Camera::main(), other);
    camera->set_enabled(true);
    EXPECT_EQ(Camera::main(), other);  // enabled later, found later
    // Destroying the camera takes it off the list at once, which makes the older one the main
    // camera again.
    Object::DestroyImmediate(other->gameObject());
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

}  // namespace
