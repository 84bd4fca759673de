// The district's street props and talking groups: where they stand, what a car does to them,
// and the groups that show their idling people while the player is near.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameplaySceneFixture.h"
#include "city/CrowdsController.h"
#include "city/Grid.h"
#include "city/PeopleWalkPath.h"
#include "city/TalkingPeoplePoints.h"
#include "city/traffic/TrafficCar.h"
#include "city/traffic/TrafficSystem.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/TouchControls.h"
#include "platform/nav/NavMesh.h"
#include "platform/packages/crowd/StandingCrowdSpawner.h"
#include "platform/packages/traffic/WaypointContainer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "player/character/CharacterController.h"
#include "player/enterexit/EnterExitCar.h"
#include "player/extras/vBreakableObject.h"
#include "scenes/CityContent.h"
#include "scenes/CityProps.h"
#include "scenes/GameScenes.h"
#include "scenes/WorldLayout.h"

using namespace engine;

namespace {

using ZQ::Scenes::CityLayers::MapProps;

// The props of the district's "Props" rows, each standing on its marker.
std::vector<Transform*> Props() {
    std::vector<Transform*> props;
    GameObject* group = GameObject::Find("District/Props");
    EXPECT_NE(group, nullptr);
    if (!group) return props;
    for (Transform* row : group->transform()->children())
        for (Transform* marker : row->children())
            if (marker->childCount() > 0 && marker->GetChild(0)->GetComponent<Rigidbody>())
                props.push_back(marker->GetChild(0));
    return props;
}

// The solid colliders of a prop, as one box.
Bounds SolidBounds(const Transform* prop) {
    Bounds all;
    bool first = true;
    for (Collider* c : prop->gameObject()->GetComponentsInChildren<Collider>()) {
        if (c->isTrigger()) continue;
        if (first) all = c->bounds();
        else all.Encapsulate(c->bounds());
        first = false;
    }
    return all;
}

// How far a segment passes from a box, on the ground plane.
float DistanceOnGround(const Bounds& box, Vector3 a, Vector3 b) {
    float nearest = 1e9f;
    for (int i = 0; i <= 100; ++i) {
        const Vector3 p = Vector3::Lerp(a, b, static_cast<float>(i) / 100.0f);
        const float dx = std::max({box.min().x - p.x, 0.0f, p.x - box.max().x});
        const float dz = std::max({box.min().z - p.z, 0.0f, p.z - box.max().z});
        nearest = std::min(nearest, std::sqrt(dx * dx + dz * dz));
    }
    return nearest;
}

constexpr int kPeople = (1 << NavMesh::SidewalkArea) | (1 << NavMesh::CrossingArea);

class DistrictPropsLayoutTest : public engine::testing::EngineTest {
protected:
    ~DistrictPropsLayoutTest() override { Physics::ResetForTests(); }
    void SetUp() override {
        ZQ::Scenes::RegisterCityContent();
        LoadScene("District", [] { ZQ::Scenes::WorldLayout::Load("Layouts/District"); });
        Step();
    }
};

// Every prop stands still on a sidewalk, on the props' layer, kerb-side of the walkers and clear
// of the traffic lanes; the walk grid keeps the sidewalk beside it walkable, and the sidewalk's
// navigation mesh goes on under it.
TEST_F(DistrictPropsLayoutTest, PropsStandStillOnTheSidewalksClearOfTheTrafficAndTheWalkers) {
    const std::vector<Transform*> props = Props();
    std::map<std::string, int> kinds;
    for (Transform* p : props) ++kinds[p->gameObject()->name()];
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"Barrier", 6}, {"Bin", 5}, {"Cone", 10}, {"Hydrant", 6}}));
    std::map<const Transform*, Vector3> start;
    for (Transform* p : props) start[p] = p->position();
    StepSeconds(2.0f);

    std::vector<std::pair<Vector3, Vector3>> lanes, walkers;
    for (auto* lane : Object::FindObjectsOfType<WaypointContainer>()) {
        const auto nodes = lane->Nodes();
        for (size_t i = 0; i + 1 < nodes.size(); ++i) lanes.emplace_back(nodes[i]->position(), nodes[i + 1]->position());
    }
    for (auto* path : Object::FindObjectsOfType<PeopleWalkPath>())
        for (int w = 0; w < path->Lanes(); ++w)
            for (int i = 0; i + 1 < path->getPointsTotal(w); ++i)
                walkers.emplace_back(path->getNextPoint(w, i), path->getNextPoint(w, i + 1));
    auto* grid = GameObject::Find("District/City/WalkGrid")->GetComponent<Grid>();
    ASSERT_NE(grid, nullptr);

    for (Transform* p : props) {
        const std::string name = p->parent()->gameObject()->name();
        SCOPED_TRACE(name);
        EXPECT_EQ(p->gameObject()->layer(), MapProps);
        EXPECT_LT(Vector3::Distance(p->position(), start[p]), 0.02f) << "it stands still";
        EXPECT_LT(Vector3::Angle(p->up(), Vector3::up()), 1.0f);
        RaycastHit ground;
        ASSERT_TRUE(Physics::Raycast(p->position() + Vector3(0, 0.5f, 0), Vector3::down(), ground, 1.0f, 1));
        const Transform* sidewalk = ground.collider->transform();
        ASSERT_EQ(sidewalk->parent()->gameObject()->name(), "Sidewalks") << sidewalk->gameObject()->name();

        const Bounds box = SolidBounds(p);
        float toLane = 1e9f, toWalker = 1e9f;
        for (const auto& [a, b] : lanes) toLane = std::min(toLane, DistanceOnGround(box, a, b));
        for (const auto& [a, b] : walkers) toWalker = std::min(toWalker, DistanceOnGround(box, a, b));
        EXPECT_GT(toLane, 1.9f) << "a car's half width and more from every lane";
        EXPECT_GT(toWalker, 0.4f) << "a walker's radius and its sideways step from every walker lane";

        // The middle of the sidewalk beside the prop.
        const Bounds walk = ground.collider->bounds();
        Vector3 beside = p->position();
        if (walk.size().x < walk.size().z) beside.x = walk.center.x;
        else beside.z = walk.center.z;
        EXPECT_TRUE(grid->NodeFromWorldPoint(beside)->walkable);
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition(p->position(), hit, 0.5f, kPeople));
        EXPECT_LT(Vector2(hit.position.x - p->position().x, hit.position.z - p->position().z).magnitude(), 0.05f);
    }
}

// The talking points stand on open ground, away from the streets, the walkers and the buildings.
TEST_F(DistrictPropsLayoutTest, TalkingPointsStandOnOpenGround) {
    GameObject* points = GameObject::Find("District/Props/TalkingPoints");
    ASSERT_NE(points, nullptr);
    auto* container = points->GetComponent<CrowdsContainer>();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->Points.size(), points->transform()->childCount());
    ASSERT_GE(container->Points.size(), 4u);
    for (const auto& point : container->Points) {
        const Vector3 p = point->position();
        SCOPED_TRACE(point->gameObject()->name());
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition(p, hit, 0.5f, NavMesh::AllAreas));
        EXPECT_EQ(hit.mask, 1 << NavMesh::WalkableArea) << "open ground: no road, sidewalk or crossing";
        EXPECT_FALSE(Physics::CheckSphere(p + Vector3(0, 2.2f, 0), 2.0f, 1)) << "nothing stands within 2 m";
    }
}

class DistrictPropsSceneTest : public GameplaySceneFixture {};

// The traffic neither sees the props with its forward ray nor touches them; the player's car
// driven into one at 36 km/h breaks a hydrant or a barrier into its pieces (once), and pushes a
// bin or a cone off its place. The dump says what is left standing.
TEST_F(DistrictPropsSceneTest, ACarDrivenIntoABreakablePropBreaksItAndPushesAMovableOne) {
    for (auto* traffic : Object::FindObjectsOfType<TrafficCar>(true)) {
        EXPECT_EQ(traffic->raycastLayer & (1 << MapProps), 0);
        EXPECT_EQ(traffic->gameObject()->layer(), ZQ::Scenes::CityLayers::Vehicle);
    }
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ZQ::Scenes::CityLayers::Vehicle, MapProps));
    Object::FindObjectOfType<TrafficSystem>()->CarsContainer->SetActive(false);
    EXPECT_EQ(ZQ::Scenes::PropsDump(), "props 27 in place, 0 pushed, 0 broken; talking groups 0 of 6 shown\n");

    auto* entry = Object::FindObjectOfType<EnterExitCar>();
    ASSERT_NE(entry, nullptr);
    entry->GetInAsync(Player(), false);
    ASSERT_TRUE(Within(5, [] { return Player()->IsInCar; }));
    auto* car = entry->GetComponent<Rigidbody>();
    ASSERT_NE(car, nullptr);

    struct Case {
        const char* marker;
        Vector3 kerb;  // from the road onto the sidewalk
        bool breaks;
    };
    const Case cases[] = {
        {"Hydrants/Hydrant-00", {1, 0, 0}, true},
        {"Barriers/Barrier-02", {0, 0, 1}, true},
        {"Bins/Bin-04", {-1, 0, 0}, false},
        {"Cones/Cone-00", {1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        Transform* marker = GameObject::Find(std::string("District/Props/") + c.marker)->transform();
        ASSERT_EQ(marker->childCount(), 1);
        GameObject* prop = marker->GetChild(0)->gameObject();
        int broken = 0;
        if (auto* breakable = prop->GetComponent<vBreakableObject>())
            breakable->OnBroken.AddListener([&broken] { ++broken; });
        // Down the road towards the kerb, 8 m before the prop, at 36 km/h with the gas held.
        Vector3 from = marker->position() - c.kerb * 8.0f;
        from.y = 0.3f;
        car->set_velocity(Vector3::zero());
        car->set_angularVelocity(Vector3::zero());
        entry->transform()->SetPositionAndRotation(from, Quaternion::LookRotation(c.kerb));
        Step(1, kStep);
        car->set_velocity(c.kerb * 10.0f);
        TouchControls::PressButton("Gas");
        const bool hit = Within(2.0f, [&] {
            return marker->childCount() == 0 || Vector3::Distance(prop->transform()->position(), marker->position()) > 1.0f;
        });
        TouchControls::ReleaseButton("Gas");
        EXPECT_TRUE(hit);
        Step(3, kStep);
        EXPECT_EQ(marker->childCount(), c.breaks ? 0 : 1);
        EXPECT_EQ(broken, c.breaks ? 1 : 0);
        if (!c.breaks) {
            EXPECT_GT(Vector3::Distance(prop->transform()->position(), marker->position()), 1.0f);
        }
    }
    // The pieces lie where the props broke, free of them.
    int pieces = 0;
    for (Transform* t : Object::FindObjectsOfType<Transform>())
        if (t->gameObject()->name() == "Broken" && !t->parent() && t->gameObject()->activeSelf()) ++pieces;
    EXPECT_EQ(pieces, 2);
    EXPECT_EQ(ZQ::Scenes::PropsDump(), "props 23 in place, 2 pushed, 2 broken; talking groups 0 of 6 shown\n");
}

// Each talking point gets a group of its own. A group's people show only while the player is
// near: the first time, they stand in a ring facing each other, and they idle through the crowd
// animator's variants. Out of reach they hide again.
TEST_F(DistrictPropsSceneTest, EachTalkingPointHasAGroupWhoseFiguresShowAndIdleWhileThePlayerIsNear) {
    auto* container = Object::FindObjectOfType<CrowdsContainer>();
    auto* controller = Object::FindObjectOfType<CrowdsController>();
    ASSERT_NE(container, nullptr);
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Crowds.size(), container->Points.size());
    std::set<const Transform*> placed;
    for (const auto& point : container->Points) {
        const Transform* group = nullptr;
        for (const auto& g : controller->Crowds)
            if (Vector3::Distance(g->position(), point->position()) < 0.01f) group = g.get();
        ASSERT_NE(group, nullptr) << point->gameObject()->name();
        placed.insert(group);
        ASSERT_NE(group->GetComponent<TalkingPeoplePoints>(), nullptr);
        EXPECT_FALSE(group->Find("People")->gameObject()->activeSelf()) << "the player is far";
    }
    EXPECT_EQ(placed.size(), container->Points.size()) << "a different group on each point";

    const Transform* point = container->Points[0].get();
    const Transform* group = *std::find_if(placed.begin(), placed.end(),
                                           [&](const Transform* g) { return g->position() == point->position(); });
    GameObject* people = group->Find("People")->gameObject();
    Player()->transform()->set_position(point->position() + Vector3(4, 0.3f, 0));
    ASSERT_TRUE(Within(1, [people] { return people->activeSelf(); }));
    Step(1, kStep);
    const auto& figures = people->GetComponent<StandingCrowdSpawner>()->spawned();
    ASSERT_GE(figures.size(), 2u);
    for (const auto& f : figures) {
        const Vector3 toMiddle = point->position() - f->transform()->position();
        EXPECT_LT(toMiddle.magnitude(), 1.5f);
        EXPECT_GT(Vector3::Dot(f->transform()->forward(), Vector3(toMiddle.x, 0, toMiddle.z).normalized()), 0.99f);
    }
    // Every group whose reach holds the player shows; the others stay hidden.
    int near = 0;
    for (const auto& g : controller->Crowds) {
        const bool reaches = g->GetComponent<Collider>()->bounds().Contains(Player()->transform()->position());
        EXPECT_EQ(g->Find("People")->gameObject()->activeSelf(), reaches) << g->gameObject()->name();
        near += reaches;
    }
    EXPECT_LT(near, static_cast<int>(controller->Crowds.size()));
    EXPECT_EQ(ZQ::Scenes::PropsDump(), "props 27 in place, 0 pushed, 0 broken; talking groups " + std::to_string(near) +
                                           " of 6 shown\n");

    std::map<const GameObject*, std::set<std::string>> played;
    for (int i = 0; i < static_cast<int>(12.0f / kStep); ++i) {
        Step(1, kStep);
        for (const auto& f : figures) {
            const AnimatorStateInfo state = f->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0);
            for (int k = 0; k < 16; ++k) {
                const std::string name = k < 11 ? "Idle-" + std::to_string(k) : "Cheer-" + std::to_string(k - 11);
                if (state.IsName(name)) played[f.get()].insert(name);
            }
        }
    }
    for (const auto& f : figures) {
        const std::set<std::string>& states = played[f.get()];
        EXPECT_GE(states.size(), 2u) << "one idle after another";
        for (const std::string& s : states) EXPECT_EQ(s.rfind("Idle-", 0), 0u) << s;
    }

    Player()->transform()->set_position({-5.6f, 0.3f, -16});
    EXPECT_TRUE(Within(1, [people] { return !people->activeSelf(); }));
}

}  // namespace
