/*
 * Checks what keeps two colliders from touching: the layer matrix, and the ignore flag of a single
 * pair. Most tests drop balls of radius 0.5 on a floor with its top at y = 0, so a ball that is
 * held up ends with its centre at 0.5 and an ignored one sinks below the floor. A kinematic ball
 * inside a trigger shows the same for trigger callbacks.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/core/MonoBehaviour.h"

using namespace engine;

namespace {

// Two layers apart from the floor's layer 0, so that ignoring one pair can be seen to leave the
// other alone.
constexpr int kCars = 8;
constexpr int kProps = 9;

class LayerTest : public engine::testing::PhysicsTest {
protected:
    // A falling ball on layer over a floor on layer 0; where it is after a second.
    Rigidbody* Drop(const char* name, float x, int layer) {
        auto* body = Ball(name, {x, 1, 0}, 0.5f, layer)->gameObject()->AddComponent<Rigidbody>();
        return body;
    }
    // Looks at the height only, so a ball just passing 0.5 would count too; step long enough for
    // it to land first.
    static bool Resting(Rigidbody* body) { return std::fabs(body->transform()->position().y - 0.5f) < 0.05f; }
};

TEST_F(LayerTest, TheMatrixIsSymmetricAndLetsIgnoredLayersPassThrough) {
    Floor();
    Rigidbody* car = Drop("Car", 0, kCars);
    Rigidbody* prop = Drop("Prop", 3, kProps);
    // Set with the layers in one order and read back in the other, which only a symmetric matrix
    // passes.
    Physics::IgnoreLayerCollision(kProps, 0);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, kProps));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, kCars));
    StepSeconds(1, kStep);
    EXPECT_TRUE(Resting(car));
    // A free fall of one second covers about 4.9, so a ball that was not stopped is near -3.9.
    EXPECT_LT(prop->transform()->position().y, -1.0f);

    // Switched while touching: the car drops through at once, and queries still see the floor.
    Physics::IgnoreLayerCollision(0, kCars, true);
    StepSeconds(0.5f, kStep);
    EXPECT_LT(car->transform()->position().y, 0.0f);
    // The mask holds only the floor's layer. The matrix decides about contacts and leaves rays
    // alone.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10.0f, 1 << 0));
    Physics::IgnoreLayerCollision(0, kCars, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kCars, 0));
}

// Counts the trigger enters its object hears.
class Entering : public MonoBehaviour {
public:
    int enters = 0;
    void OnTriggerEnter(Collider*) override { ++enters; }
};

TEST_F(LayerTest, LayersLetBackTogetherMeetAtTheNextStepWhileOverlapping) {
    Collider* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, kProps);
    zone->set_isTrigger(true);
    auto* ball = Ball("Ball", {0, 0, 0}, 0.5f, kCars);
    // Kinematic, so the ball stays at the zone's centre and the pair overlaps throughout without
    // any movement.
    ball->gameObject()->AddComponent<Rigidbody>()->set_isKinematic(true);
    auto* heard = ball->gameObject()->AddComponent<Entering>();
    Physics::IgnoreLayerCollision(kProps, kCars);
    StepSeconds(0.2f, kStep);
    EXPECT_EQ(heard->enters, 0);
    Physics::IgnoreLayerCollision(kProps, kCars, false);
    // Nothing has moved, so the changed matrix alone must bring the pair up again, within this
    // single step.
    Step(1, kStep);
    EXPECT_EQ(heard->enters, 1);
}

TEST_F(LayerTest, LayersOutsideTheRangeAreRefused) {
    ExpectLog(engine::LogType::Error, "Layer numbers must be between 0 and 31 (got 3 and 32)");
    Physics::IgnoreLayerCollision(3, 32);
    EXPECT_TRUE(log.Contains("Layer numbers must be between 0 and 31 (got 3 and 32)"));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 32));
    // The refused call must not have been clamped to the last valid layer, 31.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 31));
}

TEST_F(LayerTest, APairIgnoresEachOtherUntilOneLeavesTheWorld) {
    ExpectLog(engine::LogType::Error, "Ignore collision failed. Both colliders need to be activated when calling this IgnoreCollision");
    Collider* floor = Floor();
    Rigidbody* ghost = Drop("Ghost", 0, 0);
    Rigidbody* solid = Drop("Solid", 3, 0);
    Collider* ghostCollider = ghost->GetComponent<Collider>();
    Physics::IgnoreCollision(ghostCollider, floor);
    EXPECT_TRUE(Physics::GetIgnoreCollision(floor, ghostCollider));
    StepSeconds(0.5f, kStep);
    // In half a second the ghost falls about 1.23 from y = 1, just enough to bring its centre
    // below the floor's top.
    EXPECT_LT(ghost->transform()->position().y, 0.0f);
    EXPECT_TRUE(Resting(solid));

    // Deactivating forgets the pair: back on top, the ghost lands this time.
    ghost->gameObject()->SetActive(false);
    ghost->transform()->set_position({0, 1, 0});
    ghost->gameObject()->SetActive(true);
    EXPECT_FALSE(Physics::GetIgnoreCollision(floor, ghostCollider));
    StepSeconds(1, kStep);
    EXPECT_TRUE(Resting(ghost));

    ghost->gameObject()->SetActive(false);
    // Both colliders were active in the first call; now the ghost is not, so this one is refused
    // with the announced error.
    Physics::IgnoreCollision(ghostCollider, floor);
    EXPECT_TRUE(log.Contains("Ignore collision failed. Both colliders need to be activated when calling this IgnoreCollision"));
}

}  // namespace
