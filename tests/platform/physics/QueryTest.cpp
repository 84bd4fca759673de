/*
 * Asks rays, sphere casts and overlaps about a fixed row of boxes and balls and compares the
 * collider, distance and normal they report. The first tests cover masks, triggers and reach,
 * mainly through a table of cases. The later ones move, re-parent, disable or step objects and
 * query again straight away, checking that an object is found at its new place and no longer at
 * the old one.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "PhysicsFixture.h"

using namespace engine;

namespace {

// DefaultRaycastLayers leaves this layer out, so the box on it is found only with AllLayers.
constexpr int kHiddenLayer = 2;  // "Ignore Raycast"
constexpr int kWaterLayer = 4;

// Along +z from the origin: a hidden box, a trigger, the near box, a box on the water layer,
// the far box. Off to the side at x = 20: a row of seven small balls 0.5 apart.
class QueryTest : public engine::testing::PhysicsTest {
protected:
    // The boxes are unit cubes, so their near faces lie half a unit before their centres: hidden
    // 0.5, trigger 2, near 4.5, water 7, far 9.5. Expected distances in the table follow from
    // these, and moving a box means changing its rows.
    void SetUp() override {
        Box("Hidden", {0, 0, 1}, Vector3::one(), kHiddenLayer);
        Box("Trigger", {0, 0, 2.5f})->set_isTrigger(true);
        Box("Near", {0, 0, 5});
        Box("Water", {0, 0, 7.5f}, Vector3::one(), kWaterLayer);
        Box("Far", {0, 0, 10});
        // Spaced 0.5 with radius 0.2, the balls leave gaps of 0.1, and stand too far aside for the
        // casts along z.
        for (int i = 0; i < 7; ++i) {
            // Appended rather than "P" + ...: GCC 12 at -O3 warns falsely (-Wrestrict) on that form.
            std::string name = "P";
            name += std::to_string(i);
            Ball(name, {20.0f + 0.5f * i, 0, 0}, 0.2f);
        }
    }
};

enum class Kind { Ray, Sphere, Overlap5 };

struct QueryCase {
    const char* name;
    Kind kind;
    Vector3 origin;
    float radius;       // sphere cast or overlap radius
    float maxDistance;  // rays and sphere casts, along +z
    // One bit per layer: 1 << kWaterLayer is 16 and lets through the water layer only.
    int mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // first collider hit, "" for none
    float distance;        // of that hit (casts) or the count found (overlap)
};

// Casts measure the way travelled. A sphere of radius 0.5 from z = 0 meets the face at 4.5 after
// 4.0, so a reach of 3.5 misses. Started at z = 4.2 it already overlaps the near box, which is
// skipped, and the water face at 7 follows after 7 - 0.5 - 4.2 = 2.3. A ray from inside a box
// skips it in the same way.
const QueryCase kCases[] = {
    {"nearest of two solid boxes", Kind::Ray, {0, 0, 0}, 0, Mathf::Infinity, Physics::DefaultRaycastLayers,
     QueryTriggerInteraction::Ignore, "Near", 4.5f},
    {"trigger hit when asked", Kind::Ray, {0, 0, 0}, 0, Mathf::Infinity, Physics::DefaultRaycastLayers,
     QueryTriggerInteraction::Collide, "Trigger", 2.0f},
    {"trigger hit by the global setting", Kind::Ray, {0, 0, 0}, 0, Mathf::Infinity, Physics::DefaultRaycastLayers,
     QueryTriggerInteraction::UseGlobal, "Trigger", 2.0f},
    {"mask keeps only the water layer", Kind::Ray, {0, 0, 0}, 0, Mathf::Infinity, 1 << kWaterLayer,
     QueryTriggerInteraction::Collide, "Water", 7.0f},
    {"ignore-raycast layer hit only with every layer", Kind::Ray, {0, 0, 0}, 0, Mathf::Infinity, Physics::AllLayers,
     QueryTriggerInteraction::Ignore, "Hidden", 0.5f},
    {"ray from inside a box skips it", Kind::Ray, {0, 0, 5}, 0, Mathf::Infinity, Physics::DefaultRaycastLayers,
     QueryTriggerInteraction::Ignore, "Water", 2.0f},
    {"too short to reach", Kind::Ray, {0, 0, 0}, 0, 4.0f, Physics::DefaultRaycastLayers,
     QueryTriggerInteraction::Ignore, "", 0},
    {"sphere stops a radius before the face", Kind::Sphere, {0, 0, 0}, 0.5f, Mathf::Infinity,
     Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, "Near", 4.0f},
    {"sphere overlapping at its start skips that box", Kind::Sphere, {0, 0, 4.2f}, 0.5f, Mathf::Infinity,
     Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, "Water", 2.3f},
    {"sphere cast beyond its reach", Kind::Sphere, {0, 0, 0}, 0.5f, 3.5f, Physics::DefaultRaycastLayers,
     QueryTriggerInteraction::Ignore, "", 0},
    {"overlap of seven fills the five slots", Kind::Overlap5, {21.5f, 0, 0}, 2.0f, 0, Physics::AllLayers,
     QueryTriggerInteraction::UseGlobal, "P0", 5},
    {"overlap of two", Kind::Overlap5, {20, 0, 0}, 0.6f, 0, Physics::AllLayers, QueryTriggerInteraction::UseGlobal,
     "P0", 2},
    {"overlap masked out", Kind::Overlap5, {20, 0, 0}, 0.6f, 0, 1 << kWaterLayer, QueryTriggerInteraction::UseGlobal,
     "", 0},
};

TEST_F(QueryTest, CasesFromTheTable) {
    for (const QueryCase& c : kCases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // Both stay empty and zero when nothing is found, which is what the rows without a hit
        // expect.
        std::string first;
        float measured = 0;
        if (c.kind == Kind::Overlap5) {
            // Five slots for up to seven balls. Around x = 21.5 a radius of 2 covers all seven,
            // yet the count stops at 5. Around x = 20 a radius of 0.6 reaches P0 and P1, which
            // begins at 0.3, but not P2, which begins at 0.8.
            std::array<Collider*, 5> buffer{};
            const int count = Physics::OverlapSphereNonAlloc(c.origin, c.radius, buffer, c.mask, c.triggers);
            measured = static_cast<float>(count);
            // Slots past the count are still null, so the first is read only if something was
            // found.
            if (count > 0) first = buffer[0]->name();
            // The yes-or-no query must agree with the count for the same sphere, mask and trigger
            // setting.
            EXPECT_EQ(Physics::CheckSphere(c.origin, c.radius, c.mask, c.triggers), count > 0);
        } else {
            const bool found = c.kind == Kind::Ray
                                   ? Physics::Raycast(c.origin, Vector3::forward(), hit, c.maxDistance, c.mask, c.triggers)
                                   : Physics::SphereCast(c.origin, c.radius, Vector3::forward(), hit, c.maxDistance,
                                                         c.mask, c.triggers);
            if (found) {
                first = hit.collider->name();
                measured = hit.distance;
            }
        }
        EXPECT_EQ(first, c.expected);
        EXPECT_NEAR(measured, c.distance, 1e-3f);
    }
}

TEST_F(QueryTest, HitDescribesThePointNormalAndObject) {
    auto* body = GameObject::Find("Far")->AddComponent<Rigidbody>();
    // Kinematic, so the far box gets a body to report but does not fall.
    body->set_isKinematic(true);
    RaycastHit hit;
    // Starts at 8.5, beyond the water box that ends at 8, and so meets the far box first.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 8.5f}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.point, Vector3(0, 0, 9.5f));
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    EXPECT_EQ(hit.transform(), GameObject::Find("Far")->transform());
    EXPECT_EQ(hit.rigidbody(), body);

    std::vector<std::string> names;
    // Uses the default mask and trigger setting: the hidden box is left out, the trigger is
    // included, and the list runs from near to far.
    for (const RaycastHit& h : Physics::RaycastAll(Vector3::zero(), Vector3::forward())) names.push_back(h.collider->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Trigger", "Near", "Water", "Far"}));
}

TEST_F(QueryTest, RaysTellThePartsOfACompoundBodyApart) {
    GameObject* cart = Place("Cart", {0, 0, 30});
    auto* body = cart->AddComponent<Rigidbody>();
    body->set_isKinematic(true);
    for (auto [name, x] : {std::pair{"Left", -1.0f}, std::pair{"Right", 1.0f}}) {
        GameObject* part = GameObject::Create(name);
        part->transform()->SetParent(cart->transform(), false);
        // Set after parenting, so x is an offset from the cart. The unit cubes then span -1.5 to
        // -0.5 and 0.5 to 1.5, with a gap between them.
        part->transform()->set_localPosition({x, 0, 0});
        part->AddComponent<BoxCollider>();
    }
    for (auto [name, x] : {std::pair{"Left", -1.0f}, std::pair{"Right", 1.0f}}) {
        SCOPED_TRACE(name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 5, 30}, Vector3::down(), hit));
        EXPECT_EQ(hit.collider->name(), name);
        // Each part has its own collider, but both belong to the one body on the cart.
        EXPECT_EQ(hit.rigidbody(), body);
        EXPECT_EQ(hit.collider->bounds().center, Vector3(x, 0, 30));
        EXPECT_EQ(hit.collider->bounds().size(), Vector3::one());
    }
    // Spans x from 1.4 to 1.8, which touches the right part's side at 1.5 and stays far from the
    // left one.
    std::vector<Collider*> overlap = Physics::OverlapSphere({1.6f, 0, 30}, 0.2f);
    ASSERT_EQ(overlap.size(), 1u);
    EXPECT_EQ(overlap[0]->name(), "Right");
}

TEST_F(QueryTest, QueriesSeeMovedAndDisabledCollidersAtOnce) {
    GameObject::Find("Near")->transform()->set_position({0, 0, 3.5f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, Mathf::Infinity,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    // Centre at 3.5 less half a unit. No step has run since the move, so the query itself must
    // take up the new position.
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);

    // Two ways to take a collider out, the whole object and the component alone. Both must count
    // at once and leave the far box as the first solid hit.
    GameObject::Find("Near")->SetActive(false);
    GameObject::Find("Water")->GetComponent<BoxCollider>()->set_enabled(false);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, Mathf::Infinity,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Far");
}

// Static colliders keep their broadphase boxes between steps. A ledge far below a falling ball,
// left alone for some steps and then carried under the ball by its parent, is where the next ray
// and the next contacts look for it.
TEST_F(QueryTest, AStaticMovedAfterStepsIsSeenByTheNextRayAndContact) {
    GameObject* stand = Place("Stand", {40, -20, 0});
    // Parenting keeps the ledge where it is in the world, so it moves exactly as the stand does.
    Box("Ledge", {40, -20, 0}, {2, 1, 2})->transform()->SetParent(stand->transform());
    SphereCollider* ball = Ball("Ball", {40, 5, 0});
    ball->gameObject()->AddComponent<Rigidbody>();
    // Long enough for the ledge to have stood still through several steps, while the ball has
    // fallen only a few centimetres.
    Steps(5);

    stand->transform()->set_position({40, 2, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({30, 2, 0}, Vector3::right(), hit));
    EXPECT_EQ(hit.collider->name(), "Ledge");
    // The ledge is 2 wide around x = 40, so its side is at 39, 9 from the start of the ray.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({30, -20, 0}, Vector3::right(), hit)) << "nothing left where it stood";

    // Two seconds, while the fall from 5 to 3 takes about 0.64 s. The ledge's top is at 2.5 and
    // the ball's radius is 0.5, hence the resting height of 3.
    Steps(100);
    EXPECT_NEAR(ball->transform()->position().y, 3.0f, 0.05f) << "the ball rests on the ledge's top";
}

// A sync looks again only at what moved since the last one: a crate is seen wherever its holders
// carry it, through re-parenting and steps, and no longer where it was.
TEST_F(QueryTest, AColliderIsSeenWhereverItsHoldersCarryIt) {
    Transform* first = Place("First", {60, 0, 0})->transform();
    Transform* second = Place("Second", {60, 0, 10})->transform();
    Transform* top = Place("Top", {60, 0, 20})->transform();
    Transform* crate = Box("Crate", {60, 0, 0})->transform();
    crate->SetParent(first);
    struct Case {
        const char* name;
        std::function<void()> apply;
    };
    // Run in order, each from the state the last one left. The crate's z goes 3, 10, 13, 13, 17,
    // 21: the new holder takes it over without an offset, and the old holder's move no longer
    // affects it.
    const Case cases[] = {
        {"its holder moves", [&] { first->Translate({0, 0, 3}); }},
        {"another holds it", [&] { crate->SetParent(second, false); }},
        {"the new holder moves", [&] { second->Translate({0, 0, 3}); }},
        {"the old holder moves", [&] { first->Translate({0, 0, -30}); }},
        {"its holder is held and the top moves", [&] {
             second->SetParent(top);
             top->Translate({0, 0, 4});
         }},
        {"after steps, the top moves", [&] {
             Steps(3);
             top->Translate({0, 0, 4});
         }},
    };
    // Starts 10 above the point asked about, so a unit cube centred there is hit after 9.5.
    auto downOnto = [](Vector3 p, RaycastHit& hit) { return Physics::Raycast(p + Vector3::up() * 10, Vector3::down(), hit); };
    RaycastHit hit;
    // Queries once before any change, so that every case below is a change made after a sync.
    ASSERT_TRUE(downOnto(crate->position(), hit));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 before = crate->position();
        c.apply();
        const Vector3 now = crate->position();
        ASSERT_TRUE(downOnto(now, hit));
        EXPECT_EQ(hit.collider->name(), "Crate");
        EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
        // Skipped when the crate stayed put, as with the old holder's move, since it is then
        // rightly still found there.
        if (Vector3::Distance(before, now) > 1.0f) EXPECT_FALSE(downOnto(before, hit)) << "nothing left where it was";
    }
}

// A body below a body a step moves is carried along: the next ray finds it where it is now.
TEST_F(QueryTest, ABodyBelowAFallingBodyIsSeenWhereItIsCarried) {
    SphereCollider* carrier = Ball("Carrier", {80, 20, 0});
    carrier->gameObject()->AddComponent<Rigidbody>();
    // Three to the side, so the ray coming down on the rider does not meet the carrier.
    BoxCollider* rider = Box("Rider", {83, 20, 0});
    rider->transform()->SetParent(carrier->transform());
    // A kinematic body does not fall by itself, so any drop in its height comes from its parent.
    rider->gameObject()->AddComponent<Rigidbody>()->set_isKinematic(true);
    // Repeated, because each ray must find the rider at a place the steps have changed since the
    // previous ray.
    for (int i = 0; i < 3; ++i) {
        Steps(5);
        const Vector3 at = rider->transform()->position();
        // Five steps lower the carrier by about 0.05, so the margin shows that the rider really
        // moved; otherwise the ray would prove nothing.
        ASSERT_LT(at.y, 20.0f - 0.01f) << "the carrier falls";
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(at + Vector3::up() * 10, Vector3::down(), hit));
        EXPECT_EQ(hit.collider->name(), "Rider");
        EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    }
}

TEST_F(QueryTest, OtherShapesAnswerRaysFromOutsideOnly) {
    // A capsule lying along x, a sphere, and a closed cube mesh, each hit from above.
    auto* capsule = Place("Capsule", {40, 0, 0})->AddComponent<CapsuleCollider>();
    // Axis 0 is x. With a height of 4 the straight part reaches 1.5 to each side, so the probe at
    // x = 41.5 still finds the full top at 0.5, while an upright capsule would be missed there.
    capsule->set_direction(0);
    capsule->set_height(4);
    Ball("Sphere", {50, 0, 0}, 1.0f);
    auto* mesh = Place("Mesh", {60, 0, 0})->AddComponent<MeshCollider>();
    std::vector<Vector3> v{{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                           {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    // Faces wound clockwise seen from outside.
    std::vector<int> t{0, 3, 2, 0, 2, 1, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                       3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    // Two triangles for each of the six faces of a cube 2 across. The winding tells outside from
    // inside, so turning a triangle round would change which rays hit it.
    mesh->SetMesh(v, t);
    struct Probe {
        float x;
        const char* name;
        float top;
    };
    for (const Probe& p : {Probe{41.5f, "Capsule", 0.5f}, Probe{50, "Sphere", 1.0f}, Probe{60, "Mesh", 1.0f}}) {
        SCOPED_TRACE(p.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({p.x, 10, 0}, Vector3::down(), hit));
        EXPECT_EQ(hit.collider->name(), p.name);
        EXPECT_NEAR(hit.point.y, p.top, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        // From the centre upwards the ray could only leave through the shape's own surface, and
        // that does not count as a hit.
        EXPECT_FALSE(Physics::Raycast({p.x, 0, 0}, Vector3::up(), 20.0f));
    }
}

}  // namespace
