#include <gtest/gtest.h>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/detail/SceneQuery.h"
#include "PhysicsFixture.h"

using namespace engine;
using engine::detail::QueryFilter;
using engine::detail::RayNeighbourhood;
using engine::detail::SceneQuery;

namespace {

// A kerb on the floor, a trigger over both, a moving cart of two boxes and a mesh ramp: rays
// through the objects gathered round them find exactly what rays through the whole world find.
class RayNeighbourhoodTest : public engine::testing::PhysicsTest {
protected:
    void SetUp() override {
        Floor();
        Box("Kerb", {1, 0.05f, 0}, {2, 0.1f, 2});
        Box("Zone", {0, 1, 0}, {6, 2, 6})->set_isTrigger(true);
        GameObject* cart = Place("Cart", {-1.5f, 0.6f, 1});
        cart->AddComponent<Rigidbody>()->set_isKinematic(true);
        for (float x : {-0.5f, 0.5f}) {
            GameObject* part = GameObject::Create("Part");
            part->transform()->SetParent(cart->transform(), false);
            part->transform()->set_localPosition({x, 0, 0});
            part->AddComponent<BoxCollider>()->set_size({1, 0.4f, 1});
        }
        // Wound clockwise seen from above.
        Place("Ramp", {0, 0, -2})->AddComponent<MeshCollider>()->SetMesh(
            {{-1, 0, -1}, {1, 0, -1}, {1, 0.5f, 1}, {-1, 0.5f, 1}}, {0, 3, 2, 0, 2, 1});
    }
};

TEST_F(RayNeighbourhoodTest, FindsWhatTheWholeWorldRayFinds) {
    const RayNeighbourhood near({-3, -1, -3}, {3, 3, 3});
    struct Case {
        const char* name;
        Vector3 origin, direction;
        float length;
        bool triggers;
    };
    const Case cases[] = {
        {"onto the kerb", {1, 0.6f, 0}, Vector3::down(), 1.0f, false},
        {"past the kerb's edge onto the floor", {2.05f, 0.6f, 0}, Vector3::down(), 1.0f, false},
        {"onto the cart's second part", {-1, 1.5f, 1}, Vector3::down(), 1.0f, false},
        {"into the trigger", {1, 2.5f, 0}, Vector3::down(), 1.0f, true},
        {"onto the ramp's face", {0.3f, 1, -1.7f}, Vector3::down(), 2.0f, false},
        {"slanting across the kerb", {-0.5f, 0.5f, 0.3f}, Vector3(1, -0.4f, 0.1f), 3.0f, false},
        {"from inside the kerb", {1, 0.05f, 0}, Vector3::down(), 1.0f, false},
        {"short of everything", {0, 2.5f, 2.5f}, Vector3::down(), 0.2f, false},
        {"out of the gathered box (the whole world asked)", {0, 2.5f, 0}, Vector3::down(), 10.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QueryFilter filter(Physics::AllLayers, c.triggers, nullptr);
        RaycastHit whole, among;
        const bool found = SceneQuery::Nearest(c.origin, c.direction, c.length, filter, whole);
        ASSERT_EQ(SceneQuery::Nearest(c.origin, c.direction, c.length, filter, among, &near), found);
        if (!found) continue;
        EXPECT_EQ(among.collider, whole.collider);
        EXPECT_EQ(among.distance, whole.distance);
        EXPECT_EQ(among.normal, whole.normal);
    }
}

TEST_F(RayNeighbourhoodTest, AWorldChangedSinceTheGatheringIsAskedWhole) {
    const RayNeighbourhood near({-3, -1, -3}, {3, 3, 3});
    Box("Lid", {1, 0.5f, 0}, {1, 0.1f, 1});
    const QueryFilter filter(Physics::AllLayers, false, nullptr);
    RaycastHit hit;
    ASSERT_TRUE(SceneQuery::Nearest({1, 1, 0}, Vector3::down(), 2.0f, filter, hit, &near));
    EXPECT_EQ(hit.collider->name(), "Lid");
    EXPECT_FLOAT_EQ(hit.distance, 0.45f);
}

}  // namespace
