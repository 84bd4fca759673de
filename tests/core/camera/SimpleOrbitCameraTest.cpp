/*
 * Drives the orbit camera with made-up touches, pad axes and stepped frames, and checks its pose,
 * distance and field of view. Input sets a target value, and each frame the camera moves a tenth
 * of the remaining gap towards it. The tests therefore either check the first frames exactly or
 * step until the gap is negligible. Stored poses and locked viewpoints override the orbit for a
 * while, and the last tests check how control passes back to it.
 */
#include "core/camera/SimpleOrbitCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"

using ZQ::Common::CameraPosition;
using ZQ::Common::LockedCameraPosition;
using ZQ::Common::SimpleOrbitCamera;
using engine::Input;
using engine::Touch;
using engine::Vector2;
using engine::Vector3;

namespace {

// An orbit camera 10 units behind a target at the origin, looking along +z, field of view 60.
class SimpleOrbitCameraTest : public engine::testing::EngineTest {
protected:
    SimpleOrbitCamera* orbit = nullptr;
    engine::Camera* camera = nullptr;
    engine::Transform* target = nullptr;

    // Can be called repeatedly within a test: each call loads a new scene and replaces all three
    // pointers, so no zoom or pose carries over.
    void Build(bool withTarget = true, bool useCollision = false) {
        LoadScene("Garage", [=, this] {
            target = engine::GameObject::Create("Car")->transform();
            engine::GameObject* go = engine::GameObject::Create("OrbitCamera");
            go->transform()->set_position({0, 0, -10});
            camera = go->AddComponent<engine::Camera>();
            orbit = go->AddComponent<SimpleOrbitCamera>();
            if (withTarget) orbit->Target = target;
            orbit->UseCollision = useCollision;
        });
    }
    // The fingers differ in x only. A negative value puts the second finger to the left of the
    // first, and their distance is then its absolute value.
    static void Pinch(float apart) {
        Input::SetTouches({Touch{0, {500, 500}, {}, engine::TouchPhase::Moved, 1},
                           Touch{1, {500 + apart, 500}, {}, engine::TouchPhase::Moved, 1}});
    }
    static void OneFinger() { Input::SetTouches({Touch{0, {500, 500}, {}, engine::TouchPhase::Moved, 1}}); }
    float DistanceToTarget() const { return Vector3::Distance(orbit->transform()->position(), target->position()); }
};

TEST_F(SimpleOrbitCameraTest, ClampAngleWrapsOnceThenClamps) {
    // An angle beyond a full turn loses exactly one turn before it is clamped. 725 becomes 365,
    // which is inside ±720 and stays; a second wrap would give 5. 100 is less than a turn and is
    // simply cut to 80.
    struct Case {
        float angle, min, max, result;
    } cases[] = {
        {370, -20, 80, 10},   {-370, -20, 80, -10}, {450, 0, 360, 90},      {100, -20, 80, 80},
        {-400, -360, 360, -40}, {-30, -20, 80, -20}, {725, -720, 720, 365}, {50, -20, 80, 50},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SimpleOrbitCamera::ClampAngle(c.angle, c.min, c.max), c.result) << c.angle;
}

TEST_F(SimpleOrbitCameraTest, WithoutATargetNothingMoves) {
    Build(false);
    // Touch and axis are both active, so a camera that stays put shows that the missing target
    // stops all movement, the field of view included.
    OneFinger();
    engine::TouchControls::SetAxis("TouchPad-X", 50.0f);
    Step(10);
    EXPECT_EQ(orbit->transform()->position(), Vector3(0, 0, -10));
    EXPECT_EQ(orbit->transform()->rotation(), engine::Quaternion::identity());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
}

TEST_F(SimpleOrbitCameraTest, PinchingOutZoomsTheDistanceAndTheFieldOfView) {
    Build();
    Pinch(300);
    Step();  // the first pinch frame only remembers the finger distance
    EXPECT_FLOAT_EQ(orbit->StartDistance, 10.0f);
    // One tenth of the way from 60 to 35: 60 - 2.5 = 57.5.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 57.5f);  // toward MinFov: the zoom target starts below the range
    Pinch(200);
    Step();  // 100 px closer: the target distance grows by 5 × 100 × 0.01
    // The distance now aims at 10 + 5 = 15 and covers a tenth of that gap, giving 10.5. The field
    // of view aims at 40 and goes from 57.5 to 55.75.
    EXPECT_FLOAT_EQ(orbit->StartDistance, 10.5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 55.75f);
    // The fingers are held still, so the target stays at 15 and only the easing goes on: 10.5 +
    // 0.1 × 4.5 = 10.95.
    Step();
    EXPECT_FLOAT_EQ(orbit->StartDistance, 10.95f);
    EXPECT_NEAR(DistanceToTarget(), 10.95f, 1e-4f);
    // The finger distance goes from 200 to 2000 px, which asks for 1800 × 0.05 = 90 units less,
    // far below the minimum of 1.
    Pinch(-2000);  // a huge spread stops at MinDistance
    Step(200);
    EXPECT_NEAR(orbit->StartDistance, 1.0f, 1e-3f);
}

TEST_F(SimpleOrbitCameraTest, FieldOfViewZoomNeedsOrbitingAndIsKeptWhenOff) {
    struct Case {
        bool orbitEnabled;
        bool useFovZoom;
        float startFov;
        float fovAfter;
    } cases[] = {
        {true, true, 35.0f, 40.0f},   // pinching 100 px: MinFov + 5
        {false, true, 35.0f, 35.0f},  // orbiting off: the pinch leaves the field of view
        {true, false, 60.0f, 60.0f},  // no field-of-view zoom: the camera keeps its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.orbitEnabled << c.useFovZoom);
        Build();
        orbit->OrbitEnabled = c.orbitEnabled;
        orbit->UseFovZoom = c.useFovZoom;
        // The two cases that begin at 35 sit at MinFov already, so only a change of the zoom
        // target can move them.
        camera->fieldOfView = c.startFov;
        // The first frame only records 300 px; the second sees the fingers 100 px closer.
        Pinch(300);
        Step();
        Pinch(200);
        Step();
        Input::SetTouches({});
        // After 300 frames the part of the gap still left is 0.9 to the power of 300, far below
        // the tolerance.
        Step(300);
        EXPECT_NEAR(camera->fieldOfView, c.fovAfter, 1e-3f);
        // The distance zoom reaches 10 + 5 = 15 in every case, even with orbiting off, so the two
        // switches affect the field of view alone.
        EXPECT_NEAR(orbit->StartDistance, 15.0f, 1e-3f);
    }
}

TEST_F(SimpleOrbitCameraTest, OneFingerOrbitsWithinThePitchLimits) {
    Build();
    OneFinger();
    engine::TouchControls::SetAxis("TouchPad-Y", -1000.0f);  // asks for a pitch of +200
    Step(400);
    // The pitch stops at the upper limit of 80 however long the axis asks for more.
    EXPECT_NEAR(orbit->transform()->eulerAngles().x, 80.0f, 1e-2f);
    orbit->OrbitEnabled = false;
    // The axis now pulls the other way while the finger is still down. With orbiting off the pitch
    // must not follow it.
    engine::TouchControls::SetAxis("TouchPad-Y", 1000.0f);
    Step(100);
    EXPECT_NEAR(orbit->transform()->eulerAngles().x, 80.0f, 1e-2f);
}

TEST_F(SimpleOrbitCameraTest, AnObstacleJustInFrontPushesTheCameraBack) {
    Build(true, true);
    // A wall whose near face is 0.3 + the cast radius in front of the lens.
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    // The last 0.5 is half the wall's depth of 1, so its near face lies 0.3 + 0.25 = 0.55 in front
    // of the camera at z = -10.
    wall->transform()->set_position({0, 0, -10 + 0.3f + 0.25f + 0.5f});
    wall->AddComponent<engine::BoxCollider>()->set_size({4, 4, 1});
    Step();
    // The push is a whole unit within one frame, without the easing used for zooming.
    EXPECT_NEAR(orbit->StartDistance, 11.0f, 1e-3f);
    EXPECT_NEAR(orbit->transform()->position().z, -11.0f, 1e-3f);
}

TEST_F(SimpleOrbitCameraTest, StoredPosesComeBackExactly) {
    Build();
    const CameraPosition pose(engine::Quaternion::Euler(20, 45, 0), {3, 4, -5}, 7.5f);
    orbit->SetCameraPosition(pose);
    // Read back before any frame runs, because the next one already moves the pose towards the
    // orbit.
    const CameraPosition read = orbit->GetCameraPosition();
    EXPECT_EQ(read.Position, pose.Position);
    // Compared by the angle between the rotations, with a tolerance, since rebuilding a rotation
    // can round its components.
    EXPECT_NEAR(engine::Quaternion::Angle(read.Rotation, pose.Rotation), 0.0f, 1e-2f);
    EXPECT_FLOAT_EQ(read.Distance, 7.5f);
    Step();  // from here the pose follows the target again, easing back to the zoom distance
    // The zoom distance is still 10, so one frame covers a tenth of the gap: 7.5 + 0.25 = 7.75.
    EXPECT_FLOAT_EQ(orbit->StartDistance, 7.75f);

    // Pressing space makes the camera store its current pose in its CameraPosition field during
    // the next frame.
    engine::Input::PressKey(engine::KeyCode::Space);
    Step();
    EXPECT_FLOAT_EQ(orbit->CameraPosition.Distance, orbit->StartDistance);
}

TEST_F(SimpleOrbitCameraTest, LockedViewpointGlidesThenResetRestoresTheLimits) {
    Build();
    // The offset that the reset at the end has to arrive at, after the locked viewpoint has
    // replaced it.
    orbit->ScreenOffset = {0, 0, 0};
    LockedCameraPosition locked;
    // The viewpoint fits its own limits: distance 6 lies within 2 to 8, yaw 90 within 60 to 120
    // and pitch 10 within 0 to 30. Otherwise clamping would turn the camera away once the orbit
    // takes over.
    locked.CameraPoint = CameraPosition(engine::Quaternion::Euler(10, 90, 0), {-6, 2, 0}, 6.0f);
    locked.FOV = 45.0f;
    locked.CanMove = false;
    locked.ZoomEnabled = false;
    locked.UseLerp = true;
    locked.ScreenOffset = {0, 1, 0};
    locked.DistanceLimits = {2, 8};
    locked.XRotationLimits = {60, 120};
    locked.YRotationLimits = {0, 30};
    locked.LimitX = true;
    orbit->SetCameraLockedPosition(locked);
    // The switch and the limits apply as soon as the call returns; only the pose, the field of
    // view and the offset take time.
    EXPECT_FALSE(orbit->OrbitEnabled);
    EXPECT_FLOAT_EQ(orbit->MaxDistance, 8.0f);
    StepSeconds(0.3f);
    EXPECT_GT(orbit->transform()->position().x, -6.0f);  // gliding, not yet there
    // Brings the total to 0.65 s, by which time the glide has ended and the field of view and
    // offset have reached their locked values.
    StepSeconds(0.35f);
    EXPECT_NEAR(camera->fieldOfView, 45.0f, 1e-3f);
    EXPECT_EQ(orbit->ScreenOffset, Vector3(0, 1, 0));
    Step();
    // Back on the orbit: the new direction at the old distance.
    EXPECT_NEAR(Vector3::Distance(orbit->transform()->position(), target->position() + orbit->ScreenOffset),
                orbit->StartDistance, 1e-3f);
    EXPECT_NEAR(orbit->transform()->eulerAngles().y, 90.0f, 0.5f);

    orbit->ResetCamera(true);
    // As with locking, the orbit switch and the normal limits are back at once, while the offset
    // is given 0.55 s to glide home.
    EXPECT_TRUE(orbit->OrbitEnabled);
    EXPECT_FLOAT_EQ(orbit->MaxDistance, 25.0f);
    EXPECT_FALSE(orbit->LimitX);
    StepSeconds(0.55f);
    EXPECT_EQ(orbit->ScreenOffset, Vector3(0, 0, 0));
    EXPECT_NEAR(camera->fieldOfView, 45.0f, 1e-3f);  // zoom is back on, but the field of view stays
}

}  // namespace
