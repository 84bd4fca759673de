// The district's city content, loaded as the gameplay scene lays it out: the navigation mesh
// and its areas, the traffic lanes, the crowd paths, the police and respawn places, the brake
// zones, the race route and the walk grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <string>

#include "city/Grid.h"
#include "city/PathFinding.h"
#include "city/PeopleWalkPath.h"
#include "city/SpawnPoint.h"
#include "city/VDM_AIBrakeZone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/packages/crowd/CrossingSignal.h"
#include "platform/packages/traffic/TrafficLight.h"
#include "platform/packages/traffic/WaypointContainer.h"
#include "platform/packages/vehicle/VDM_AIWaypointsContainer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/testing/EngineTest.h"
#include "scenes/CityContent.h"
#include "scenes/WorldLayout.h"

using namespace engine;

namespace {

constexpr int kPeople = (1 << NavMesh::SidewalkArea) | (1 << NavMesh::CrossingArea);
constexpr int kCars = 1 << NavMesh::RoadArea;

class DistrictCityTest : public engine::testing::EngineTest {
protected:
    ~DistrictCityTest() override { Physics::ResetForTests(); }
    void SetUp() override {
        ZQ::Scenes::RegisterCityContent();
        LoadScene("District", [] { ZQ::Scenes::WorldLayout::Load("Layouts/District"); });
        Step();
    }
    static GameObject* At(const std::string& path) {
        GameObject* go = GameObject::Find("District/" + path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    static std::vector<Transform*> Children(const std::string& path) {
        GameObject* go = At(path);
        return go ? go->transform()->children() : std::vector<Transform*>{};
    }
    // The mask bits the mesh under p answers to (0 off the mesh).
    static int AreaUnder(Vector3 p) {
        NavMeshHit hit;
        if (!NavMesh::SamplePosition(p, hit, 1.0f, NavMesh::AllAreas)) return 0;
        return NavMesh::AreaFlags(std::countr_zero(static_cast<unsigned>(hit.mask)));
    }
    // Whether p lies on (or at the edge of) the mesh of the given areas.
    static bool OnAreas(Vector3 p, int mask) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(p, hit, 1.0f, mask) &&
               Vector2(hit.position.x - p.x, hit.position.z - p.z).magnitude() < 0.05f;
    }
    static bool InsideABuilding(Vector3 p) { return Physics::CheckSphere({p.x, 2.0f, p.z}, 0.05f, 1); }
    NavMeshAgent* Agent(const char* name, Vector3 at, int mask) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->set_areaMask(mask);
        return agent;
    }
};

// Cars have the roads, the ramp and the crossings; people the sidewalks and the crossings; the
// ground inside the blocks is neither's, and the buildings are no one's.
TEST_F(DistrictCityTest, TheNavigationMeshCarriesTheDistrictsAreas) {
    constexpr int kRoad = 1 << NavMesh::RoadArea;
    struct Spot {
        const char* what;
        Vector3 at;
        int flags;
    };
    const Spot spots[] = {
        {"main street", {0, 0, 30}, kRoad},
        {"ring road", {0, 0, 64}, kRoad},
        {"highway far out of town", {0, 0, 560}, kRoad},
        {"ground beside the highway", {15, -0.1f, 300}, 1 << NavMesh::WalkableArea},
        {"ramp", {34, 0.8f, 2}, kRoad},
        {"crossing", {0, 0, 5.5f}, kRoad | (1 << NavMesh::CrossingArea)},
        {"sidewalk", {5.5f, 0.12f, 30}, 1 << NavMesh::SidewalkArea},
        {"ring sidewalk", {59, 0.12f, 30}, 1 << NavMesh::SidewalkArea},
        {"plaza", {-21, -0.1f, 39}, 1 << NavMesh::WalkableArea},
        {"roof of Building-NE-1", {19, 18, 17}, 0},
        {"inside Building-NE-1", {19, 0, 17}, 0},
    };
    for (const Spot& s : spots) EXPECT_EQ(AreaUnder(s.at), s.flags) << s.what;
}

// Where the police, the respawn and the racers find their places, and what stands there.
TEST_F(DistrictCityTest, ThePlacesOfTheCityLieOnTheirAreas) {
    ASSERT_TRUE(NavMesh::HasData());
    struct Group {
        const char* path;
        size_t least;
        int area;
    };
    const Group groups[] = {
        {"City/PoliceSpawnPoints", 11, kCars},
        {"City/RaceRoute", 4, kCars},
        {"City/PoliceStations", 1, kPeople},
        {"City/Hospitals", 1, kPeople},
        {"City/Crossings", 4, 1 << NavMesh::CrossingArea},
    };
    for (const Group& g : groups) {
        const std::vector<Transform*> places = Children(g.path);
        EXPECT_GE(places.size(), g.least) << g.path;
        for (Transform* t : places) EXPECT_NE(AreaUnder(t->position()) & g.area, 0) << t->gameObject()->name();
    }
    // A police car sent to a spawn point faces along its lane: the road goes on ahead of it.
    for (Transform* t : Children("City/PoliceSpawnPoints"))
        EXPECT_NE(AreaUnder(t->position() + t->forward() * 10.0f) & kCars, 0) << t->gameObject()->name();
    for (Transform* t : Children("City/Crossings")) EXPECT_NE(t->GetComponent<CrossingSignal>(), nullptr);

    auto* route = At("City/RaceRoute")->GetComponent<VDM_AIWaypointsContainer>();
    ASSERT_NE(route, nullptr);
    EXPECT_TRUE(route->closedLoop);
    EXPECT_EQ(route->Count(), 8);
    EXPECT_GT(route->Length(), 400.0f);
    // Every corner of the route brakes the racers.
    for (const auto& point : route->waypoints) {
        const Vector3 p = point->position();
        if (std::abs(p.x) < 10 || std::abs(p.z) < 10) continue;
        bool braked = false;
        for (Transform* zone : Children("City/BrakeZones"))
            if (auto* box = zone->GetComponent<BoxCollider>();
                box && box->isTrigger() && zone->GetComponent<VDM_AIBrakeZone>() && box->bounds().Contains(p))
                braked = true;
        EXPECT_TRUE(braked) << point->gameObject()->name();
    }
}

// Every stretch of lane begins with "TF-01", keeps to the roads and leads on to another, so
// traffic drives for ever, and none turns left across the oncoming stream: the streets and the
// ring's inner lanes make one network round the blocks, the outer lanes circle the ring alone.
TEST_F(DistrictCityTest, TrafficLanesLinkRoundTheBlocksWithoutTurningLeft) {
    std::map<std::string, WaypointContainer*> lanes;
    for (Transform* t : Children("City/TrafficLanes")) {
        auto* lane = t->GetComponent<WaypointContainer>();
        ASSERT_NE(lane, nullptr) << t->gameObject()->name();
        lanes[t->gameObject()->name()] = lane;
        ASSERT_GE(lane->Nodes().size(), 2u);
        EXPECT_EQ(lane->Nodes()[0]->gameObject()->name(), "TF-01");
        for (Transform* node : lane->Nodes())
            EXPECT_NE(AreaUnder(node->position()) & kCars, 0)
                << t->gameObject()->name() << " " << node->position().x << ", " << node->position().z;
    }
    ASSERT_EQ(lanes.size(), 16u);
    auto followers = [](const WaypointContainer* lane) {
        std::set<std::string> names;
        for (const auto& f : lane->followers) names.insert(f->gameObject()->name());
        return names;
    };
    const std::pair<const char*, std::set<std::string>> junctions[] = {
        // In the middle: straight on or right.
        {"Main-South-Northbound", {"Main-North-Northbound", "Cross-East-Eastbound"}},
        {"Cross-East-Westbound", {"Cross-West-Westbound", "Main-North-Northbound"}},
        {"Cross-West-Eastbound", {"Cross-East-Eastbound"}},
        // Straight on from the north is the parking stretch: right only.
        {"Main-North-Southbound", {"Cross-West-Westbound"}},
        // A street meets the ring: right onto the inner lane.
        {"Main-North-Northbound", {"Ring-NE-Inner"}},
        {"Cross-West-Westbound", {"Ring-NW-Inner"}},
        // The inner lane goes on round or right into the street; the outer one only on round.
        {"Ring-NW-Inner", {"Ring-NE-Inner", "Main-North-Southbound"}},
        {"Ring-SE-Inner", {"Ring-SW-Inner", "Main-South-Northbound"}},
        {"Ring-NE-Outer", {"Ring-NW-Outer"}},
    };
    for (const auto& [lane, expected] : junctions) EXPECT_EQ(followers(lanes[lane]), expected) << lane;
    auto heading = [](const Transform* from, const Transform* to) {
        return Vector3(to->position().x - from->position().x, 0, to->position().z - from->position().z).normalized();
    };
    for (const auto& [name, lane] : lanes) {
        const std::vector<Transform*> nodes = lane->Nodes();
        const Vector3 out = heading(nodes[nodes.size() - 2], nodes.back());
        for (const auto& f : lane->followers) {
            const Vector3 in = heading(f->Nodes()[0], f->Nodes()[1]);
            EXPECT_GT(Vector3::Cross(out, in).y, -0.1f) << name << " turns left into " << f->gameObject()->name();
        }
    }
    // From any lane every other lane of its network can be reached, save the southbound lane
    // south of the middle: it starts past the parked free-play car, and no lane leads into the
    // stretch where that car stands.
    const std::string parking = "Main-South-Southbound";
    const std::set<std::string> outer{"Ring-NE-Outer", "Ring-NW-Outer", "Ring-SW-Outer", "Ring-SE-Outer"};
    for (const auto& [name, lane] : lanes) {
        EXPECT_FALSE(followers(lane).contains(parking)) << name;
        std::set<std::string> seen{name};
        std::vector<const WaypointContainer*> open{lane};
        while (!open.empty()) {
            const WaypointContainer* at = open.back();
            open.pop_back();
            for (const auto& f : at->followers)
                if (seen.insert(f->gameObject()->name()).second) open.push_back(f.get());
        }
        seen.insert(parking);
        const bool onOuter = outer.contains(name);
        for (const auto& [other, unused] : lanes) {
            if (other != parking) {
                EXPECT_EQ(seen.contains(other), onOuter == outer.contains(other)) << name << " to " << other;
            }
        }
    }
    // An override set in the editor replaces what the link finds.
    WaypointContainer* lane = lanes["Main-South-Northbound"];
    lane->followersOverride = {lanes["Cross-East-Eastbound"]};
    lane->LinkFollowers();
    EXPECT_EQ(followers(lane), (std::set<std::string>{"Cross-East-Eastbound"}));
}

// Each junction's light lets its approaches through in turn: every stop line lies across the
// lane leading into the junction, where a car's forward ray meets it (and no car collides with
// it), every approach gets its green within one cycle, and at no time do crossing or merging
// streams have green together: at the ring the street alone or the ring's two lanes, in the
// middle two opposite approaches.
TEST_F(DistrictCityTest, TrafficLightsLetEachJunctionsApproachesThroughInTurn) {
    std::vector<WaypointContainer*> lanes;
    for (Transform* t : Children("City/TrafficLanes")) lanes.push_back(t->GetComponent<WaypointContainer>());
    const std::vector<Transform*> signals = Children("City/TrafficSignals");
    ASSERT_EQ(signals.size(), 5u);
    std::map<GameObject*, bool> green;
    for (Transform* signal : signals) {
        ASSERT_NE(signal->GetComponent<TrafficLight>(), nullptr) << signal->gameObject()->name();
        for (Transform* stop : signal->children()) {
            SCOPED_TRACE(stop->gameObject()->name());
            auto* box = stop->GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger());
            EXPECT_EQ(stop->gameObject()->layer(), ZQ::Scenes::CityLayers::TrafficObjects);
            green[stop->gameObject()] = false;
            // The lane ending nearest the line, driven up to it at a car's ray height.
            const WaypointContainer* into = nullptr;
            for (const WaypointContainer* lane : lanes)
                if (!into || Vector3::Distance(lane->Nodes().back()->position(), stop->position()) <
                                 Vector3::Distance(into->Nodes().back()->position(), stop->position()))
                    into = lane;
            const std::vector<Transform*> nodes = into->Nodes();
            Vector3 along = nodes.back()->position() - nodes[nodes.size() - 2]->position();
            along.y = 0;
            along = along.normalized();
            const Vector3 lineAtRay = Vector3(stop->position().x, 0.55f, stop->position().z);
            Vector3 onLane =
                nodes.back()->position() + along * Vector3::Dot(lineAtRay - nodes.back()->position(), along);
            onLane.y = 0.55f;
            const bool shown = stop->gameObject()->activeSelf();
            stop->gameObject()->SetActive(true);
            RaycastHit hit;
            ASSERT_TRUE(
                Physics::Raycast(onLane - along * 5.0f, along, hit, 6.0f, 1 << ZQ::Scenes::CityLayers::TrafficObjects))
                << into->gameObject()->name();
            EXPECT_EQ(hit.collider->gameObject(), stop->gameObject());
            stop->gameObject()->SetActive(shown);
        }
    }
    for (int i = 0; i < 60; ++i) {
        StepSeconds(0.5f);
        for (Transform* signal : signals) {
            std::vector<Vector3> open;
            for (Transform* stop : signal->children())
                if (!stop->gameObject()->activeSelf()) {
                    green[stop->gameObject()] = true;
                    open.push_back(stop->position());
                }
            ASSERT_LE(open.size(), 2u) << signal->gameObject()->name() << " at " << i;
            const Transform* street = signal->Find("Stop-Street");
            if (street && !street->gameObject()->activeSelf()) {
                EXPECT_EQ(open.size(), 1u) << signal->gameObject()->name() << " lets the street and the ring go at " << i;
            }
            // The central junction lies at the origin: opposite lines mirror each other through it.
            if (open.size() == 2 && !street) {
                EXPECT_LT(Vector2(open[0].x + open[1].x, open[0].z + open[1].z).magnitude(), 0.01f)
                    << "opposite approaches only";
            }
        }
    }
    for (const auto& [stop, through] : green) EXPECT_TRUE(through) << stop->name() << " never turns green";
}

// The crowd paths wait for the spawning to populate them, go along the sidewalks and over the
// crossings, and their walkers never collide with each other.
TEST_F(DistrictCityTest, CrowdPathsKeepToTheSidewalksAndCrossings) {
    const std::vector<Transform*> paths = Children("City/PedestrianPaths");
    ASSERT_GE(paths.size(), 4u);
    int crossingPaths = 0;
    for (Transform* t : paths) {
        auto* path = t->GetComponent<PeopleWalkPath>();
        ASSERT_NE(path, nullptr) << t->gameObject()->name();
        EXPECT_FALSE(path->IsActive);
        ASSERT_GE(path->Lanes(), 2) << t->gameObject()->name();
        bool crosses = false;
        for (int w = 0; w < path->Lanes(); ++w)
            for (int i = 0; i < path->getPointsTotal(w); ++i) {
                const int area = AreaUnder(path->getNextPoint(w, i));
                EXPECT_NE(area & kPeople, 0) << t->gameObject()->name() << " lane " << w << " point " << i;
                crosses = crosses || (area & (1 << NavMesh::CrossingArea));
            }
        crossingPaths += crosses;
        EXPECT_EQ(path->SpawnPoints.size(), path->loopPath ? 0u : static_cast<size_t>(path->Lanes()));
    }
    EXPECT_GE(crossingPaths, 4);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ZQ::Scenes::CityLayers::People, ZQ::Scenes::CityLayers::People));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(ZQ::Scenes::CityLayers::People, 0));
}

// Agents cross the district on their own areas and round its buildings.
TEST_F(DistrictCityTest, AgentsReachDestinationsAcrossTheDistrictOnTheirAreas) {
    struct Case {
        const char* name;
        Vector3 from, to;
        int mask;
        float seconds;
    };
    const Case cases[] = {
        {"pedestrian from the south-west over two crossings round the north-east block",
         {-5.5f, 0.12f, -40},
         {59, 0.12f, 20},
         kPeople,
         50},
        {"car from the main street round the north-east block", {2, 0, 30}, {62, 0, 30}, kCars, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent* agent = Agent(c.name, c.from, c.mask);
        Step();
        ASSERT_TRUE(agent->isOnNavMesh());
        ASSERT_TRUE(agent->SetDestination(c.to));
        int areasCrossed = 0;
        for (float t = 0; t < c.seconds && Vector3::Distance(agent->transform()->position(), c.to) > 0.3f;
             t += kFrame) {
            Step();
            const Vector3 p = agent->transform()->position();
            ASSERT_NE(AreaUnder(p) & c.mask, 0) << "left its areas at " << p.x << ", " << p.z;
            ASSERT_FALSE(InsideABuilding(p)) << p.x << ", " << p.z;
            areasCrossed |= AreaUnder(p);
        }
        EXPECT_LT(Vector3::Distance(agent->transform()->position(), c.to), 0.3f);
        if (c.mask == kPeople) {
            EXPECT_NE(areasCrossed & (1 << NavMesh::CrossingArea), 0) << "over the crossings";
        }
        Object::Destroy(agent->gameObject());
        Step();
    }
}

TEST_F(DistrictCityTest, AnAgentSentIntoABuildingStopsAtTheNearestSidewalk) {
    NavMeshAgent* agent = Agent("Walker", {5.5f, 0.12f, 17}, kPeople);
    Step();
    ASSERT_TRUE(agent->SetDestination({19, 0, 17}));  // inside Building-NE-1, 10 m from its sidewalk
    StepSeconds(20);
    const Vector3 p = agent->transform()->position();
    EXPECT_NEAR(p.x, 19, 0.6f);
    EXPECT_NEAR(p.z, 7, 0.6f);
    EXPECT_LT(agent->velocity().magnitude(), 0.1f);
}

TEST_F(DistrictCityTest, TwoWalkersMeetingOnASidewalkPassEachOther) {
    const Vector3 west(10, 0.12f, 5.5f), east(26, 0.12f, 5.5f);
    NavMeshAgent* a = Agent("A", west, kPeople);
    NavMeshAgent* b = Agent("B", east + Vector3(0, 0, 0.05f), kPeople);
    Step();
    ASSERT_TRUE(a->SetDestination(east));
    ASSERT_TRUE(b->SetDestination(west));
    float closest = 1e9f;
    for (int i = 0; i < 12 * 60; ++i) {
        Step();
        closest = std::min(closest, Vector3::Distance(a->transform()->position(), b->transform()->position()));
    }
    EXPECT_GT(closest, 0.8f);
    EXPECT_LT(Vector3::Distance(a->transform()->position(), east), 0.5f);
    EXPECT_LT(Vector3::Distance(b->transform()->position(), west), 0.5f);
}

// The route a car is shown on the mini map turns only at the corners of the block it goes round
// (the north-west one: no ramp on its streets).
TEST_F(DistrictCityTest, ACarsRouteRoundABlockTurnsAtItsCorners) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-2, 0, 30}, {-62, 0, 30}, kCars, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 4u);
    const Vector3 blockCorners[] = {{-4, 0, 4}, {-60, 0, 4}, {-4, 0, 60}, {-60, 0, 60}};
    for (size_t i = 1; i + 1 < path.corners.size(); ++i) {
        const Vector3 c = path.corners[i];
        float nearest = 1e9f;
        for (Vector3 b : blockCorners) nearest = std::min(nearest, Vector2(c.x - b.x, c.z - b.z).magnitude());
        EXPECT_LT(nearest, 1.5f) << "corner " << i << " at " << c.x << ", " << c.z;
    }
    for (size_t i = 0; i + 1 < path.corners.size(); ++i)
        for (float f : {0.25f, 0.5f, 0.75f})
            EXPECT_TRUE(OnAreas(Vector3::Lerp(path.corners[i], path.corners[i + 1], f), kCars)) << i;
}

// A police car's agent plans and steers while the car's physics moves the car.
TEST_F(DistrictCityTest, WithPositionUpdatingOffTheOwnerMovesTheCar) {
    NavMeshAgent* agent = Agent("Navigator", {30, 0, 62}, kCars);
    agent->updatePosition = false;
    agent->set_speed(10);
    Step();
    const Vector3 goal(62, 0, 30);
    ASSERT_TRUE(agent->SetDestination(goal));
    Step(3);
    Transform* body = agent->transform();
    EXPECT_EQ(body->position().x, 30.0f) << "the agent leaves the car alone";
    EXPECT_GT(agent->nextPosition().x, 30.0f);
    EXPECT_GT(agent->desiredVelocity().x, 1.0f);
    for (int i = 0; i < 20 * 60 && Vector3::Distance(body->position(), goal) > 0.3f; ++i) {
        Step();
        body->set_position(agent->nextPosition());
        ASSERT_NE(AreaUnder(body->position()) & kCars, 0);
    }
    EXPECT_LT(Vector3::Distance(body->position(), goal), 0.3f);
}

// The walk grid lies at the world origin over the whole district; fleeing walkers' routes go
// round the buildings, none leads into one, and equal routes come out the same every time.
TEST_F(DistrictCityTest, TheWalkGridRoutesRoundTheDistrictsBuildings) {
    auto* grid = At("City/WalkGrid")->GetComponent<Grid>();
    auto* finder = At("City/WalkGrid")->GetComponent<PathFinding>();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(grid->GridSizeX(), 140);
    EXPECT_EQ(grid->GridSizeY(), 140);
    EXPECT_FALSE(grid->NodeFromWorldPoint({19, 0, 17})->walkable) << "inside Building-NE-1";
    EXPECT_TRUE(grid->NodeFromWorldPoint({5.5f, 0, 17})->walkable) << "its sidewalk";

    const PathFinding::Search first = finder->FindPath({-5.5f, 0, -40}, {64, 0, 40});
    ASSERT_TRUE(first.success);
    std::vector<Vector3> route{{-5.5f, 0, -40}};
    route.insert(route.end(), first.waypoints.begin(), first.waypoints.end());
    for (size_t i = 0; i + 1 < route.size(); ++i)
        for (float f = 0; f <= 1.0f; f += 0.05f) {
            const Vector3 p = Vector3::Lerp(route[i], route[i + 1], f);
            ASSERT_FALSE(InsideABuilding(p)) << p.x << ", " << p.z;
        }
    const PathFinding::Search again = finder->FindPath({-5.5f, 0, -40}, {64, 0, 40});
    EXPECT_EQ(again.waypoints, first.waypoints);
    EXPECT_EQ(again.expanded, first.expanded);
    EXPECT_FALSE(finder->FindPath({-5.5f, 0, -40}, {19, 0, 17}).success);
}

}  // namespace

namespace {

// A light laid out as data cycles its phases in order, each showing the objects it names by their
// paths under the light and hiding the other phases' objects.
TEST_F(DistrictCityTest, ALaidOutTrafficLightShowsEachPhasesObjectsInTurn) {
    GameObject* light = ZQ::Scenes::WorldLayout::Build(ZQ::Scenes::WorldLayout::Json::parse(R"({"name": "Light",
        "components": {"TrafficLight": {"startOffset": 1, "phases": [
          {"name": "go", "duration": 4, "objects": ["Lines/Stop-East"]},
          {"name": "stop", "duration": 2, "objects": ["Lines/Stop-North", "Lines/Stop-East"]}]}},
        "children": [{"name": "Lines", "children": [{"name": "Stop-North"}, {"name": "Stop-East"}]}]})"));
    ASSERT_NE(light, nullptr);
    auto* signal = light->GetComponent<TrafficLight>();
    ASSERT_NE(signal, nullptr);
    ASSERT_EQ(signal->phases.size(), 2u);
    EXPECT_EQ(signal->phases[1].name, "stop");
    GameObject* north = GameObject::Find("Light/Lines/Stop-North");
    GameObject* east = GameObject::Find("Light/Lines/Stop-East");
    ASSERT_TRUE(north && east);
    Step();
    EXPECT_EQ(signal->currentPhase(), 0);
    EXPECT_FALSE(north->activeSelf());
    EXPECT_TRUE(east->activeSelf());
    StepSeconds(3.5f);  // 1 s in at the start: the first phase ends 3 s later
    EXPECT_EQ(signal->currentPhase(), 1);
    EXPECT_TRUE(north->activeSelf());
    EXPECT_TRUE(east->activeSelf());
}

// A layout that names a component no handler knows, or gives one settings it cannot use, is
// refused like any other bad layout.
TEST_F(DistrictCityTest, BadComponentsRefuseTheLayout) {
    struct Case {
        const char* layout;
        const char* error;
    };
    const Case cases[] = {
        {R"({"name": "A", "components": {"Nope": {}}})", "WorldLayout: no component named 'Nope'"},
        {R"({"name": "B", "components": {"VDM_AIBrakeZone": {"targetSpeed": "fast"}}})",
         "WorldLayout: VDM_AIBrakeZone of 'B': "},
        {R"({"name": "C", "components": {"NavMeshModifier": {"area": "Lava"}}})",
         "WorldLayout: no navigation area named 'Lava'"},
        {R"({"name": "D", "components": {"TrafficLight": {"phases": [{"duration": 5, "objects": ["Stop"]}]}}})",
         "WorldLayout: the light 'D' has no object 'Stop'"},
    };
    for (const Case& c : cases) {
        ExpectLogStartingWith(LogType::Error, c.error);
        EXPECT_EQ(ZQ::Scenes::WorldLayout::Build(ZQ::Scenes::WorldLayout::Json::parse(c.layout)), nullptr) << c.layout;
    }
}

}  // namespace
