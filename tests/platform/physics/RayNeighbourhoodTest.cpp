/*
 * Compares two ways of casting the same ray: through the whole world, and through a
 * RayNeighbourhood, the objects gathered beforehand from a given box. SceneQuery::Nearest takes
 * the neighbourhood as an optional last argument, and both answers must be identical. The
 * gathering has to come after the scene is built; if the world changes afterwards, or a ray leaves
 * the box, the whole world is asked instead.
 */
#include <gtest/gtest.h>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/detail/SceneQuery.h"
#include "PhysicsFixture.h"

using namespace engine;
using engine::detail::QueryFilter;
using engine::detail::RayNeighbourhood;
using engine::detail::SceneQuery;

namespace {

// A kerb on the floor, a trigger over both, a moving cart of two boxes and a mesh ramp; a deck
// on the floor with a twin sharing its top, and a turned, scaled block: rays through the
// objects gathered round them find exactly what rays through the whole world find.
class RayNeighbourhoodTest : public engine::testing::PhysicsTest {
protected:
    void SetUp() override {
        Floor();
        Box("Kerb", {1, 0.05f, 0}, {2, 0.1f, 2});
        Box("Zone", {0, 1, 0}, {6, 2, 6})->set_isTrigger(true);
        GameObject* cart = Place("Cart", {-1.5f, 0.6f, 1});
        cart->AddComponent<Rigidbody>()->set_isKinematic(true);
        // With the cart at x = -1.5 the parts are centred at -2 and -1 and meet at -1.5, so a ray
        // at x = -1 must name the second one.
        for (float x : {-0.5f, 0.5f}) {
            GameObject* part = GameObject::Create("Part");
            part->transform()->SetParent(cart->transform(), false);
            part->transform()->set_localPosition({x, 0, 0});
            part->AddComponent<BoxCollider>()->set_size({1, 0.4f, 1});
        }
        // Wound clockwise seen from above.
        Place("Ramp", {0, 0, -2})->AddComponent<MeshCollider>()->SetMesh(
            {{-1, 0, -1}, {1, 0, -1}, {1, 0.5f, 1}, {-1, 0.5f, 1}}, {0, 3, 2, 0, 2, 1});
        Box("Deck", {5, 0.25f, 0}, {2, 0.5f, 2});
        // Its top is at 0.5 like the deck's, and it lies within the deck's outline, so a ray down
        // onto it meets two surfaces at the same distance.
        Box("Twin", {5.5f, 0.25f, 0.5f}, {1, 0.5f, 1});
        BoxCollider* block = Box("Block", {7.5f, 0.6f, 2});
        // Turned and unevenly scaled, the block fills only part of its upright bounds, so a ray
        // can pass through the bounds and still miss it.
        block->transform()->set_rotation(Quaternion::Euler(20, 30, 10));
        block->transform()->set_localScale({1.5f, 0.5f, 1});
    }
};

TEST_F(RayNeighbourhoodTest, FindsWhatTheWholeWorldRayFinds) {
    // Wide enough for the whole group around the origin, the deck and the block, but only part of
    // the floor.
    const RayNeighbourhood near({-3, -1, -3}, {9, 3, 3});
    struct Case {
        const char* name;
        Vector3 origin, direction;
        float length;
        bool triggers;
    };
    // Edges, shared tops, starts inside a shape and rays along a surface are where two searches
    // could most easily differ. The last ray runs from y = 2.5 to -7.5, below the box's bottom at
    // -1.
    const Case cases[] = {
        {"onto the kerb", {1, 0.6f, 0}, Vector3::down(), 1.0f, false},
        {"past the kerb's edge onto the floor", {2.05f, 0.6f, 0}, Vector3::down(), 1.0f, false},
        {"onto the cart's second part", {-1, 1.5f, 1}, Vector3::down(), 1.0f, false},
        {"into the trigger", {1, 2.5f, 0}, Vector3::down(), 1.0f, true},
        {"onto the ramp's face", {0.3f, 1, -1.7f}, Vector3::down(), 2.0f, false},
        {"slanting across the kerb", {-0.5f, 0.5f, 0.3f}, Vector3(1, -0.4f, 0.1f), 3.0f, false},
        {"from inside the kerb", {1, 0.05f, 0}, Vector3::down(), 1.0f, false},
        {"short of everything", {0, 2.5f, 2.5f}, Vector3::down(), 0.2f, false},
        {"onto the deck over the floor", {4.5f, 1, -0.5f}, Vector3::down(), 2.0f, false},
        {"onto the tops the deck and its twin share", {5.5f, 1, 0.5f}, Vector3::down(), 2.0f, false},
        {"from inside the deck onto the floor", {4.5f, 0.3f, -0.5f}, Vector3::down(), 1.0f, false},
        {"down the deck's edge", {6, 1, -0.5f}, Vector3::down(), 2.0f, false},
        {"along the deck's top", {3.5f, 0.5f, -0.5f}, Vector3::right(), 3.0f, false},
        {"a hair over the deck's top", {3.5f, 0.501f, -0.5f}, Vector3::right(), 3.0f, false},
        {"onto the turned block", {7.5f, 2, 2}, Vector3::down(), 2.5f, false},
        {"slanting past the block's corner onto the floor", {6.4f, 1.5f, 1}, Vector3(0.3f, -1, 0.2f), 3.0f, false},
        {"from inside the block", {7.5f, 0.6f, 2}, Vector3(0.2f, -1, 0.1f), 2.0f, false},
        {"out of the gathered box (the whole world asked)", {0, 2.5f, 0}, Vector3::down(), 10.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QueryFilter filter(Physics::AllLayers, c.triggers, nullptr);
        RaycastHit whole, among;
        const bool found = SceneQuery::Nearest(c.origin, c.direction, c.length, filter, whole);
        ASSERT_EQ(SceneQuery::Nearest(c.origin, c.direction, c.length, filter, among, &near), found);
        // When both miss there is no hit to compare.
        if (!found) continue;
        EXPECT_EQ(among.collider, whole.collider);
        // Compared exactly, without a tolerance, so gathering may not change even the last bit.
        // For the tied tops this also means that both ways must pick the same collider.
        EXPECT_EQ(among.distance, whole.distance);
        EXPECT_EQ(among.normal, whole.normal);
    }
}

TEST_F(RayNeighbourhoodTest, AWorldChangedSinceTheGatheringIsAskedWhole) {
    const RayNeighbourhood near({-3, -1, -3}, {3, 3, 3});
    // Added after the gathering, so the neighbourhood does not contain it. The ray stays within
    // the gathered box, which leaves the changed world as the only reason to look further.
    Box("Lid", {1, 0.5f, 0}, {1, 0.1f, 1});
    const QueryFilter filter(Physics::AllLayers, false, nullptr);
    RaycastHit hit;
    ASSERT_TRUE(SceneQuery::Nearest({1, 1, 0}, Vector3::down(), 2.0f, filter, hit, &near));
    EXPECT_EQ(hit.collider->name(), "Lid");
    // The lid's top is at 0.55, 0.45 below the start. An answer from the old gathering would be
    // the kerb's top at 0.1, a distance of 0.9.
    EXPECT_FLOAT_EQ(hit.distance, 0.45f);
}

}  // namespace
