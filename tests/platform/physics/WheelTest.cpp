/*
 * Drives a small car on four wheel colliders and checks how it settles, speeds up, brakes and
 * turns. SetUp builds the car and lets it come to rest, so each test starts from a standing car.
 * Tests then put torque, brake and steering on the wheels through Drive, run the simulation for
 * some seconds and read the result from the body and the wheels. Bounds are wide where tyre slip
 * and suspension make an exact figure unworkable.
 */
#include <gtest/gtest.h>

#include <array>

#include "PhysicsFixture.h"
#include "platform/physics/WheelCollider.h"

using namespace engine;

namespace {

// A 1,000 kg car on four wheels settled on a flat floor, facing +z.
class WheelTest : public engine::testing::PhysicsTest {
protected:
    void SetUp() override {
        Floor();
        GameObject* car = Place("Car", {0, 0.5f, 0});
        body = car->AddComponent<Rigidbody>();
        body->set_mass(1000);
        // Left unset, the centre would follow the shell 0.4 above the car's origin. A low one
        // helps keep the car on its wheels in turns.
        body->set_centerOfMass({0, 0.1f, 0});
        GameObject* shell = GameObject::Create("Shell");
        shell->transform()->SetParent(car->transform(), false);
        shell->transform()->set_localPosition({0, 0.4f, 0});
        shell->AddComponent<BoxCollider>()->set_size({1.8f, 0.6f, 4});
        // The order matters: Drive tells front from rear by index alone, so the two spots at +z
        // must come first.
        const Vector3 spots[] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
        for (size_t i = 0; i < 4; ++i) {
            GameObject* w = GameObject::Create("Wheel");
            w->transform()->SetParent(car->transform(), false);
            w->transform()->set_localPosition(spots[i]);
            wheels[i] = w->AddComponent<WheelCollider>();
            wheels[i]->set_radius(0.35f);
        }
        StepSeconds(2.0f, kStep);
    }
    // Signed, and sideways sliding does not count: a car rolling backwards gives a negative speed.
    float ForwardSpeed() const { return Vector3::Dot(body->velocity(), body->transform()->forward()); }
    // The car is rear-driven and front-steered, with brakes on all four wheels. The torque is per
    // rear wheel, so 400 means 800 in total. Each call overwrites all three settings on each
    // wheel, so nothing from an earlier call stays on.
    void Drive(float rearTorque, float brake, float steer) {
        for (int i = 0; i < 4; ++i) {
            wheels[i]->motorTorque = i >= 2 ? rearTorque : 0.0f;
            wheels[i]->brakeTorque = brake;
            wheels[i]->steerAngle = i < 2 ? steer : 0.0f;
        }
    }
    Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};  // front left, front right, rear left, rear right
};

TEST_F(WheelTest, SettlesOnItsSpringsThenDrivesUnderMotorAndStopsUnderBrake) {
    for (WheelCollider* w : wheels) {
        EXPECT_TRUE(w->isGrounded());
        Vector3 position;
        Quaternion rotation;
        w->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, 0.35f, 0.02f);  // the tyre stands on the floor
    }
    EXPECT_LT(body->velocity().magnitude(), 0.05f);
    EXPECT_EQ(wheels[0]->attachedRigidbody(), body);

    Drive(400, 0, 0);
    StepSeconds(3.0f, kStep);
    const float speed = ForwardSpeed();
    EXPECT_GT(speed, 4.0f);  // 800 N m over 0.35 m on 1,000 kg: about 2.3 m/s^2
    EXPECT_LT(speed, 8.0f);
    // Steady acceleration of 2.3 m/s^2 for 3 s would cover about 10 m and reach 6.9 m/s, so the
    // lower bounds allow for losses.
    EXPECT_GT(body->transform()->position().z, 5.0f);
    EXPECT_NEAR(body->transform()->position().x, 0.0f, 0.1f);
    // Rolling without slip, a wheel turns once every 2 * pi * 0.35 = 2.2 m, so 6 m/s is about 164
    // rpm. The tolerance leaves room for slip.
    EXPECT_NEAR(wheels[2]->rpm(), speed / (2 * Mathf::PI * 0.35f) * 60.0f, 20.0f);
    EXPECT_GT(wheels[0]->rpm(), 0.0f);  // the front wheels roll along

    Drive(0, 3000, 0);
    StepSeconds(3.0f, kStep);
    EXPECT_LT(body->velocity().magnitude(), 0.05f);
    const float stopped = body->transform()->position().z;
    StepSeconds(1.0f, kStep);
    EXPECT_NEAR(body->transform()->position().z, stopped, 0.01f);  // held by the brakes
}

TEST_F(WheelTest, SteeringTurnsTheCarTowardsTheWheels) {
    struct Turn {
        float steer;
        float side;  // sign of the sideways drift and of the turn
    };
    const Vector3 start = body->transform()->position();
    const Quaternion facing = body->transform()->rotation();
    // Multiplying by side lets one bound serve both directions: a drift to x = -2 while steering
    // left becomes 2.
    for (const Turn& t : {Turn{20, 1}, Turn{-20, -1}}) {
        SCOPED_TRACE(t.steer);
        // Pose and both velocities go back to the settled state, or the second turn would start
        // with the motion of the first.
        body->transform()->SetPositionAndRotation(start, facing);
        body->set_velocity(Vector3::zero());
        body->set_angularVelocity(Vector3::zero());
        Drive(300, 0, t.steer);
        StepSeconds(3.0f, kStep);
        const Vector3 heading = body->transform()->forward();
        EXPECT_GT(body->transform()->position().x * t.side, 1.0f);
        EXPECT_GT(Vector3::SignedAngle(Vector3::forward(), heading, Vector3::up()) * t.side, 20.0f);
        // An up.y of 0.95 allows a lean of about 18 degrees.
        EXPECT_GT(body->transform()->up().y, 0.95f);  // on its wheels
    }
}

}  // namespace
