/*
 * Runs rigid bodies through the physics simulation in fixed steps and compares the positions and
 * velocities read back with values worked out by hand. Bodies are placed with the fixture's
 * helpers, given settings or pushes, and moved on with Steps or StepSeconds, because a push shows
 * in the velocity after a step and not before. One test looks beneath Rigidbody into the Bullet
 * world, to see whether a body is still the same object at the same index after its settings are
 * written again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "PhysicsFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/detail/PhysicsWorld.h"

using namespace engine;

namespace {

class RigidbodyTest : public engine::testing::PhysicsTest {
protected:
    // Gravity is off, so a body from here stays at rest until it is pushed and its speed can be
    // compared with a worked value. The default mass is 2 and not 1, so that modes which divide by
    // the mass give other results than those which do not.
    static Rigidbody* FreeBody(Vector3 position, float mass = 2.0f) {
        auto* body = Box("Body", position)->gameObject()->AddComponent<Rigidbody>();
        body->set_mass(mass);
        body->set_useGravity(false);
        return body;
    }
};

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStepAsTheyShould) {
    struct ModeCase {
        ForceMode mode;
        float speed;  // after one step of a push of 10 on a body of mass 2
    };
    // With a step of 0.02 s the speeds come to 0.1, 0.2, 5 and 10: Force and Impulse divide by the
    // mass, Force and Acceleration multiply by the step.
    const ModeCase cases[] = {{ForceMode::Force, 10.0f / 2 * kStep},
                              {ForceMode::Acceleration, 10.0f * kStep},
                              {ForceMode::Impulse, 10.0f / 2},
                              {ForceMode::VelocityChange, 10.0f}};
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* body = FreeBody({0, 50, 0});
        Steps(1);
        body->AddForce({10, 0, 0}, c.mode);
        EXPECT_EQ(body->velocity(), Vector3::zero());  // pushes act in the step
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.speed, 1e-4f);
        Steps(1);  // a force lasts one step only
        EXPECT_NEAR(body->velocity().x, c.speed, 1e-4f);
        // The next mode places its box at the same spot, so this one must be gone first or the two
        // would overlap and push each other.
        Object::DestroyImmediate(body->gameObject());
    }
}

TEST_F(RigidbodyTest, GravityDragAndFrozenAxes) {
    Rigidbody* falling = FreeBody({0, 100, 0});
    falling->set_useGravity(true);
    Rigidbody* held = FreeBody({5, 100, 0});
    held->set_useGravity(true);
    held->set_constraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    Rigidbody* dragged = FreeBody({10, 100, 0});
    dragged->set_drag(1.0f);
    dragged->set_velocity({10, 0, 0});
    StepSeconds(1.0f, kStep);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
    // The tolerance covers stepping error: velocity is updated before position, so 50 steps of
    // 0.02 s fall 9.81 * 0.0004 * 1275 = 5.00 m, against 4.905 m by the formula.
    EXPECT_NEAR(falling->transform()->position().y, 100.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_FLOAT_EQ(held->transform()->position().y, 100.0f);
    // Each step divides the velocity by 1 + drag * step, and one second holds 50 steps of 0.02 s:
    // 10 / 1.02^50 is about 3.715. Smooth exponential decay would give 3.679, which the tolerance
    // is tight enough to tell apart.
    EXPECT_NEAR(dragged->velocity().x, 10.0f * std::pow(1.0f / (1.0f + kStep), 50.0f), 1e-3f);
    // Spun off-centre, the frozen body still does not turn.
    held->AddForceAtPosition({0, 0, 100}, held->transform()->position() + Vector3(1, 0, 0), ForceMode::Impulse);
    Steps(5);
    EXPECT_EQ(held->angularVelocity(), Vector3::zero());
    // Z is not frozen, so the same push that may not turn the body must still move it.
    EXPECT_GT(held->velocity().z, 0.0f);
}

// Scripts may set a body's settings every frame whether they changed or not: only a real change
// may take the body out of the world and build it again.
TEST_F(RigidbodyTest, SettingsSetAgainKeepTheBodyAndItsContacts) {
    Floor();
    Rigidbody* box = FreeBody({0, 0.5f, 0});
    box->set_useGravity(true);
    box->set_constraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    box->set_centerOfMass({0, -0.1f, 0});
    FreeBody({10, 0.5f, 0});  // joins after the box: a box built again would come after it
    Steps(10);
    btCollisionWorld* world = detail::PhysicsWorld::Get().collisionWorld();
    // The box's Bullet body by its place in the world, and the contact it rests on.
    auto placeOfBox = [world] {
        // Index and address are compared together, because a rebuilt body could be given the freed
        // address again but would then sit behind the body added after it. The static floor is
        // skipped.
        const btCollisionObjectArray& objects = world->getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i)
            if (!objects[i]->isStaticObject()) return std::pair{i, objects[i]};
        return std::pair{-1, static_cast<btCollisionObject*>(nullptr)};
    };
    // Bullet can keep a manifold for a pair whose bounds overlap without touching, so manifolds
    // with no contact points are passed over.
    auto restingContact = [world] {
        btDispatcher* dispatcher = world->getDispatcher();
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i)
            if (dispatcher->getManifoldByIndexInternal(i)->getNumContacts() > 0)
                return dispatcher->getManifoldByIndexInternal(i);
        return static_cast<btPersistentManifold*>(nullptr);
    };
    const auto place = placeOfBox();
    btPersistentManifold* contact = restingContact();
    // These stop the test early: if nothing were found, the later comparisons would match null
    // with null and pass.
    ASSERT_NE(place.second, nullptr);
    ASSERT_NE(contact, nullptr);
    box->set_velocity({1, 0, 0});
    for (int i = 0; i < 5; ++i) {
        // The same mass, centre and constraints as the box already has, so none of these calls is
        // a real change.
        box->set_mass(2.0f);
        box->set_centerOfMass({0, -0.1f, 0});
        box->set_isKinematic(false);
        box->set_constraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
        Steps(1);
        EXPECT_EQ(placeOfBox(), place);
        EXPECT_EQ(restingContact(), contact);
    }
    EXPECT_GT(box->velocity().x, 0.5f);  // sliding on, not started again from rest

    // New constraints take hold on the body as it is.
    box->set_constraints(box->constraints() | RigidbodyConstraints::FreezePositionZ);
    box->AddForce({0, 0, 500});
    // Reading z after AddForce is fine, since the push moves nothing until the next step.
    const float z = box->position().z;
    Steps(5);
    EXPECT_EQ(placeOfBox(), place);
    EXPECT_EQ(restingContact(), contact);
    EXPECT_NEAR(box->position().z, z, 0.05f);  // free, the push would carry it about a metre
}

TEST_F(RigidbodyTest, TransformAndBodyFollowEachOtherBothWays) {
    Floor();
    auto* body = Ball("Ball", {0, 3, 0})->gameObject()->AddComponent<Rigidbody>();
    Steps(10);
    EXPECT_LT(body->transform()->position().y, 3.0f);  // the body moves its transform
    // After 10 steps of 0.02 s this is about -1.96 m/s. One more step on top of it gives about
    // -2.16, while a teleport that reset the velocity would leave only -0.2 and fail the
    // comparison below.
    const Vector3 falling = body->velocity();
    body->transform()->set_position({20, 3, 0});  // and a moved transform moves the body
    Steps(1);
    EXPECT_NEAR(body->transform()->position().x, 20.0f, 1e-4f);
    EXPECT_LT(body->velocity().y, falling.y);  // a teleport keeps the velocity
    body->set_rotation(Quaternion::Euler(0, 90, 0));
    // The body reports the new rotation at once; the transform is checked after a step.
    EXPECT_EQ(body->rotation(), Quaternion::Euler(0, 90, 0));
    Steps(1);
    EXPECT_EQ(body->transform()->rotation(), Quaternion::Euler(0, 90, 0));
}

TEST_F(RigidbodyTest, KinematicMovePushesAndDynamicMoveTeleports) {
    Floor();
    auto* pusher = Box("Pusher", {-2, 0.5f, 0})->gameObject()->AddComponent<Rigidbody>();
    pusher->set_isKinematic(true);
    auto* crate = Box("Crate", {0, 0.5f, 0})->gameObject()->AddComponent<Rigidbody>();
    Steps(5);
    // Fifty moves of 0.04 m take the pusher from x = -2 to 0. The boxes are 1 m wide, so they
    // touch when the pusher reaches -1, and at the end its front face is at 0.5 with the crate's
    // centre near 1.0. The bound of 0.9 leaves room for contact slack.
    for (int i = 1; i <= 50; ++i) {
        pusher->MovePosition({-2.0f + 0.04f * i, 0.5f, 0});
        EXPECT_NEAR(pusher->transform()->position().x, -2.0f + 0.04f * (i - 1), 1e-4f);  // moves in the step
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.0f, 1e-4f);
    EXPECT_GT(crate->transform()->position().x, 0.9f);
    // The crate is not kinematic, so the move shows in its transform without a step.
    crate->MovePosition({10, 0.5f, 0});
    EXPECT_EQ(crate->transform()->position(), Vector3(10, 0.5f, 0));
}

TEST_F(RigidbodyTest, ACopyJoinsTheWorldOnItsOwnWithTheOriginalsSettings) {
    Floor();
    auto* original = Ball("Ball", {0, 2, 0})->gameObject()->AddComponent<Rigidbody>();
    original->set_mass(5);
    original->set_drag(0.5f);
    Rigidbody* copy = Object::Instantiate(original, Vector3(4, 2, 0), Quaternion::identity());
    EXPECT_EQ(copy->mass(), 5.0f);
    EXPECT_EQ(copy->drag(), 0.5f);
    // The original goes before the copy has been stepped, so a copy that leaned on the original's
    // body would fail from here on.
    Object::DestroyImmediate(original->gameObject());
    StepSeconds(1.5f, kStep);
    // Falling 1.5 m takes a little over 0.55 s with this drag, which leaves most of a second to
    // come to rest on a radius of 0.5.
    EXPECT_NEAR(copy->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(copy->transform()->position().x, 4.0f, 1e-3f);
    EXPECT_EQ(copy->GetComponent<Collider>()->attachedRigidbody(), copy);
}

TEST_F(RigidbodyTest, CentreOfMassFollowsTheCollidersUnlessSet) {
    GameObject* root = Place("Root", {0, 10, 0});
    auto* body = root->AddComponent<Rigidbody>();
    // The collider joins after the body exists and sits on a child, so the centre has to be worked
    // out again from the child's offset: -1 locally, 10 - 1 = 9 in the world.
    GameObject* low = GameObject::Create("Low");
    low->transform()->SetParent(root->transform(), false);
    low->transform()->set_localPosition({0, -1, 0});
    low->AddComponent<BoxCollider>()->set_size({2, 2, 2});
    EXPECT_NEAR(body->centerOfMass().y, -1.0f, 1e-4f);
    EXPECT_EQ(body->worldCenterOfMass(), Vector3(0, 9, 0));
    // A centre set by hand wins over the one from the collider, which is still at -1.
    body->set_centerOfMass({0, 0.5f, 0});
    EXPECT_EQ(body->centerOfMass(), Vector3(0, 0.5f, 0));
}

TEST_F(RigidbodyTest, ExplosionPushesFallOffWithDistanceAndStopAtTheRadius) {
    std::vector<Rigidbody*> bodies;
    // With a mass of 1 an impulse equals the speed it gives. The boxes lie level with the centre
    // of the blast, so the push runs along x alone.
    for (float x : {2.0f, 5.0f, 12.0f}) bodies.push_back(FreeBody({x, 0, 0}, 1.0f));
    for (Rigidbody* b : bodies) b->AddExplosionForce(100, Vector3::zero(), 10, 0, ForceMode::Impulse);
    Steps(1);
    // Nearest faces at 1.5, 4.5 and 11.5: pushes of 85, 55 and none.
    EXPECT_NEAR(bodies[0]->velocity().x, 85.0f, 0.01f);
    EXPECT_NEAR(bodies[1]->velocity().x, 55.0f, 0.01f);
    EXPECT_EQ(bodies[2]->velocity(), Vector3::zero());
}

// The same scene loaded twice runs the same; nothing of the first run is left in the second.
TEST_F(RigidbodyTest, ASceneReloadedRunsExactlyAsBefore) {
    SceneManager::AddScene("Pile", [] {
        Floor();
        for (int i = 0; i < 12; ++i) {
            // Crates start 1.1 apart in height, so the 1 m boxes do not overlap, and the shifts in
            // x and z make the pile fall unevenly. Crate4, for one, starts at (0.3, 5.4, 0).
            auto* body = Box("Crate" + std::to_string(i), {0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)})
                             ->gameObject()
                             ->AddComponent<Rigidbody>();
            body->set_angularVelocity({0.1f * i, 0, 0});
        }
    });
    // Loading the scene runs its builder afresh, and positions are collected by crate number so
    // that both runs line up.
    auto run = [this] {
        SceneManager::LoadScene("Pile");
        Steps(150);
        std::vector<Vector3> poses;
        for (int i = 0; i < 12; ++i) poses.push_back(GameObject::Find("Crate" + std::to_string(i))->transform()->position());
        return poses;
    };
    const std::vector<Vector3> first = run();
    const std::vector<Vector3> second = run();
    for (size_t i = 0; i < first.size(); ++i) {
        // Compared exactly, without a tolerance, because the claim is that both runs do the same
        // arithmetic.
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].y, second[i].y);
        EXPECT_EQ(first[i].z, second[i].z);
    }
    // Twelve crates and the floor; colliders left over from the first load would raise the count.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 100.0f).size(), 13u);
}

}  // namespace
