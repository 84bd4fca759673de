/*
 * Drives a ThirdPersonCamera through whole engine steps and checks where it ends up around a
 * target that stands at the origin. MakeCamera gives each test a camera with three named states;
 * the tests then switch states, put a wall behind the target, turn, zoom and lock, and read
 * position and distance after a Step. Changes made between steps show up in the transform only
 * once the next Step has run, so most checks come after one. The camera also publishes a single
 * shared instance, which passes on when its owner is destroyed.
 */
#include <gtest/gtest.h>

#include "CharacterScene.h"
#include "platform/packages/character/ThirdPersonCamera.h"
#include "platform/render/Camera.h"

using namespace engine;
using namespace engine::character;

namespace {

class CameraTest : public engine::testing::CharacterTest {
protected:
    // Builds a camera object with three states that differ only where a test needs it. Called
    // twice in one test, it gives two rival cameras for the same target.
    ThirdPersonCamera* MakeCamera(Transform* target, const std::string& name = "Main Camera") {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Camera>();
        auto* camera = go->AddComponent<ThirdPersonCamera>();
        ThirdPersonCameraState standing;
        standing.Name = "Default";
        standing.defaultDistance = 3.0f;
        standing.right = 0.0f;
        // The other states start as copies, so everything set on the standing state must be set
        // before this line to reach them too.
        ThirdPersonCameraState aiming = standing;
        aiming.Name = "Aiming";
        aiming.defaultDistance = 1.2f;
        aiming.right = 0.5f;
        aiming.fov = 45.0f;
        ThirdPersonCameraState indoor = standing;
        indoor.Name = "In-Door";
        indoor.defaultDistance = 1.5f;
        // The look point is an offset of two up and one back from the target, with a pitch of 30
        // degrees.
        indoor.lookPoints.push_back({"Door", {0, 2, -1}, {30, 0, 0}, false});
        // The first state in the list is the one the tests expect to be current after the first
        // step. The list is filled before the target is set.
        camera->CameraStateList = {standing, aiming, indoor};
        camera->SetMainTarget(target);
        return camera;
    }
    static Transform* Target() {
        GameObject* go = GameObject::Create("Target");
        return go->transform();
    }
};

TEST_F(CameraTest, SwitchesStatesByNameWithSmoothing) {
    Transform* target = Target();
    ThirdPersonCamera* camera = MakeCamera(target);
    Step();
    EXPECT_EQ(ThirdPersonCamera::instance(), camera);
    EXPECT_EQ(camera->currentStateName(), "Default");
    EXPECT_NEAR(camera->distance(), 3.0f, 1e-4f);
    // The target's pivot is 1.6 above its feet, and with no sideways shift the camera is exactly
    // its distance away from there.
    EXPECT_NEAR(Vector3::Distance(camera->transform()->position(), {0, 1.6f, 0}), 3.0f, 1e-3f);

    camera->ChangeState("Aiming", true);
    Step();
    // One smoothed step must have started the move from 3.0 without finishing it: the distance
    // lies between 1.7 and 3.0, and the field of view is still above 45.
    EXPECT_GT(camera->distance(), 1.2f + 0.5f);
    EXPECT_LT(camera->distance(), 3.0f);
    EXPECT_GT(camera->GetComponent<Camera>()->fieldOfView, 45.0f);
    StepSeconds(2.0f);
    EXPECT_NEAR(camera->distance(), 1.2f, 0.01f);
    EXPECT_NEAR(camera->currentState().right, 0.5f, 0.01f);
    EXPECT_NEAR(camera->GetComponent<Camera>()->fieldOfView, 45.0f, 0.1f);
    // Without smoothing the change is at once; an unknown state changes nothing and warns.
    camera->ChangeState("Default", false);
    Step();
    EXPECT_NEAR(camera->distance(), 3.0f, 0.1f);
    // Announced before the call that logs it, so that the warning counts as expected.
    ExpectLog(LogType::Warning, "Camera state 'Crouch' not found");
    camera->ChangeState("Crouch", true);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Camera state 'Crouch' not found"});
    EXPECT_EQ(camera->currentStateName(), "Default");
    // A look point places the camera at its fixed view around the target.
    camera->ChangeState("In-Door", "Door", false);
    Step();
    EXPECT_LT(Vector3::Distance(camera->transform()->position(), {0, 2, -1}), 1e-4f);
    EXPECT_NEAR(camera->transform()->eulerAngles().x, 30.0f, 0.01f);
}

TEST_F(CameraTest, IsPushedInByAWallAndEasesBackOut) {
    Transform* target = Target();
    ThirdPersonCamera* camera = MakeCamera(target);
    Step();
    // The camera starts with a pitch of 10 degrees, so it is 3.0 * cos(10°), about 2.95, behind
    // the target.
    EXPECT_NEAR(camera->transform()->position().z, -3.0f * std::cos(10.0f * Mathf::Deg2Rad), 1e-3f);
    // The wall's near face is at z = -1.45, between the target and the camera, and it is wide and
    // high enough to cut the whole line of sight.
    BoxCollider* wall = Block("Wall", {0, 1.5f, -1.5f}, {6, 4, 0.1f});
    Step();
    // In front of the wall, its clip sphere clear of it.
    EXPECT_GT(camera->transform()->position().z, -1.45f - camera->clipSphereRadius + 0.01f);
    EXPECT_LT(camera->distance(), 1.5f);
    Object::Destroy(wall->gameObject());
    Step();
    // Taken one step after the wall is gone, to show that the distance is still growing and does
    // not jump straight back to 3.0.
    const float first = camera->distance();
    StepSeconds(1.5f);
    EXPECT_GT(camera->distance(), first);
    EXPECT_NEAR(camera->distance(), 3.0f, 0.01f);
}

TEST_F(CameraTest, TurnsWithinLimitsZoomsAndKeepsOneInstance) {
    Transform* target = Target();
    ThirdPersonCamera* camera = MakeCamera(target);
    // The second camera must not take over the instance while the first one lives.
    ThirdPersonCamera* second = MakeCamera(target, "Other Camera");
    Step();
    EXPECT_EQ(ThirdPersonCamera::instance(), camera);
    // Sideways 10 * 3 gives 30. Upwards, 10 + 100 * 3 would be 310 and is held at 80; a negative y
    // raises mouseY.
    camera->RotateCamera(10.0f, -100.0f);  // y sensitivity 3: far past the limit
    EXPECT_FLOAT_EQ(camera->mouseY(), 80.0f);
    EXPECT_FLOAT_EQ(camera->mouseX(), 30.0f);
    camera->Zoom(-10.0f);  // out, up to the state's maximum
    Step();
    EXPECT_NEAR(camera->distance(), 4.0f, 1e-3f);
    // Destroying the instance hands over to the other camera; with none left there is none.
    Object::Destroy(camera->gameObject());
    Step();
    EXPECT_EQ(ThirdPersonCamera::instance(), second);
    Object::Destroy(second->gameObject());
    Step();
    EXPECT_EQ(ThirdPersonCamera::instance(), nullptr);
    // A lock target turns the camera towards it.
    ThirdPersonCamera* third = MakeCamera(target, "Third Camera");
    Step();
    GameObject* enemy = GameObject::Create("Enemy");
    // At the height of the pivot and straight along +x, so the yaw to it is exactly 90 degrees,
    // counted from +z.
    enemy->transform()->set_position({10, 1.6f, 0});
    third->lockTarget = enemy->transform();
    Step();
    EXPECT_NEAR(third->transform()->eulerAngles().y, 90.0f, 0.1f);
}

}  // namespace
