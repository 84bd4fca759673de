/*
 * Checks the car camera's views and the on-screen steering wheel. The camera tests put a settled
 * car on the floor, let frames pass so the camera can move, and compare its place in the car's own
 * space. The wheel tests feed pointer events straight to the component and read its angle and its
 * input, which runs from -1 at the left lock and is positive to the right.
 */
#include <gtest/gtest.h>

#include "CarFixture.h"
#include "platform/packages/vehicle/VDM_Camera.h"
#include "platform/packages/vehicle/VDM_SteeringWheel.h"

using namespace engine;

namespace {

class CarCameraTest : public engine::testing::CarTest {
protected:
    void SetUp() override {
        Floor();
        car = SettledCar();
        camera = GameObject::Create("Car Camera")->AddComponent<VDM_Camera>();
        camera->SetTarget(car->transform());
    }
    // In the car's space behind is negative z, so the checks hold however far the car has driven
    // or turned.
    Vector3 Local(Vector3 world) const { return car->transform()->InverseTransformPoint(world); }
    VDM_CarController* car = nullptr;
    VDM_Camera* camera = nullptr;
};

TEST_F(CarCameraTest, ChaseViewFollowsBehindAndLooksAheadWithSpeed) {
    ASSERT_TRUE(camera->actualCamera);
    EXPECT_EQ(camera->actualCamera->gameObject(), camera->gameObject());
    Frames(100);  // glides in from the origin to its place behind the car
    Vector3 local = Local(camera->transform()->position());
    EXPECT_NEAR(local.z, -camera->chaseDistance, 0.1f);
    EXPECT_NEAR(local.y, camera->chaseHeight, 0.1f);
    // Kept from standstill to compare with the view at speed: a larger forward y means the camera
    // looks down less.
    const Vector3 lookStill = camera->transform()->forward();

    car->gasInput = 1;
    car->steerInput = 0.3f;
    StepSeconds(6.0f, kStep);
    local = Local(camera->transform()->position());
    EXPECT_LT(local.z, -camera->chaseDistance * 0.8f);  // still behind as the car turns away
    // The camera may lag while the car accelerates, but not beyond twice its distance.
    EXPECT_GT(local.z, -camera->chaseDistance * 2.0f);
    // Looking ahead: the view tips down less at speed, aimed at a point ahead of the car.
    EXPECT_GT(camera->transform()->forward().y, lookStill.y);
}

TEST_F(CarCameraTest, ChangeCameraCyclesTheViewsAndCountsTheSwitches) {
    Frames(50);
    camera->ChangeCamera();
    EXPECT_EQ(camera->cameraMode, VDM_Camera::CameraMode::Near);
    EXPECT_EQ(camera->cameraSwitchCount, 1);
    // A single frame is enough: unlike the chase view, which glides, the near view sits at its
    // offset at once.
    Frames(1);
    const Vector3 near = Local(camera->transform()->position());
    EXPECT_NEAR(Vector3::Distance(near, camera->nearOffset), 0.0f, 1e-3f);
    camera->ChangeCamera();
    EXPECT_EQ(camera->cameraMode, VDM_Camera::CameraMode::Chase);
    EXPECT_EQ(camera->cameraSwitchCount, 2);
    // Leaves the chase view first, so that ResetCamera has both a mode and a count to put back.
    camera->ChangeCamera();
    camera->ResetCamera();
    EXPECT_EQ(camera->cameraMode, VDM_Camera::CameraMode::Chase);
    EXPECT_EQ(camera->cameraSwitchCount, 0);
}

TEST_F(CarCameraTest, AWallBehindTheCarPushesTheCameraIn) {
    // The wall is centred 4 m behind the car and 0.5 m thick, so its near face is at 3.75 m. The
    // camera must end up in front of that face, yet more than 1 m behind the car's origin.
    Box("Wall", {0, 2, -4}, {10, 4, 0.5f});
    Frames(100);
    const float behind = -Local(camera->transform()->position()).z;
    EXPECT_LT(behind, 4.0f - 0.25f);
    EXPECT_GT(behind, 1.0f);
}

TEST_F(CarCameraTest, NothingMovesWithoutATarget) {
    camera->SetTarget(nullptr);
    // Any place other than the origin will do; the exact comparison shows that no frame moved it.
    camera->transform()->set_position({5, 5, 5});
    Frames(10);
    EXPECT_EQ(camera->transform()->position(), Vector3(5, 5, 5));
}

class SteeringWheelTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        wheel = GameObject::Create("Steering Wheel")->AddComponent<VDM_SteeringWheel>();
        wheel->transform()->set_position({200, 200, 0});  // its centre on screen
    }
    // Presses at the first point and then drags through the whole list, the first point included,
    // so that first drag turns nothing. The finger stays down until Release.
    void Drag(std::initializer_list<Vector2> points) {
        PointerEventData e;
        e.position = *points.begin();
        wheel->OnPointerDown(e);
        for (Vector2 p : points) {
            e.position = p;
            wheel->OnDrag(e);
        }
    }
    void Release() {
        PointerEventData e;
        wheel->OnPointerUp(e);
    }
    VDM_SteeringWheel* wheel = nullptr;
};

TEST_F(SteeringWheelTest, TurnsWithTheFingerAndSpringsBackToTheCentreWhenLetGo) {
    // From the top of the wheel round to its right: a quarter turn clockwise, steering right.
    Drag({{200, 300}, {270, 270}, {300, 200}});
    EXPECT_NEAR(wheel->wheelAngle, 90.0f, 0.01f);
    EXPECT_NEAR(wheel->input, 90.0f / wheel->maximumSteeringAngle, 1e-4f);
    Step(30);
    EXPECT_NEAR(wheel->input, 90.0f / wheel->maximumSteeringAngle, 1e-4f);  // held: stays

    Release();
    float last = wheel->input;
    for (int i = 0; i < 30; ++i) {
        Step();
        // On the way back the input may only shrink and must not swing past the centre to the
        // other side.
        EXPECT_LE(wheel->input, last);
        EXPECT_GE(wheel->input, 0.0f);
        last = wheel->input;
    }
    EXPECT_EQ(wheel->input, 0.0f);
    EXPECT_EQ(wheel->wheelAngle, 0.0f);
}

TEST_F(SteeringWheelTest, StopsAtItsLockAndLetsGoWhenHidden) {
    // Round and round anticlockwise, far past the lock.
    Drag({{200, 300}, {100, 200}, {200, 100}, {300, 200}, {200, 300}, {100, 200}, {200, 100}, {300, 200}});
    // The seven quarter turns add up to 630 degrees to the left, and the input stops at -1.
    EXPECT_EQ(wheel->input, -1.0f);
    // No pointer-up arrives here, so hiding the wheel must itself end the hold and clear the
    // input, without waiting for a Step.
    wheel->gameObject()->SetActive(false);
    EXPECT_EQ(wheel->input, 0.0f);
    EXPECT_FALSE(wheel->wheelBeingHeld);
}

}  // namespace
