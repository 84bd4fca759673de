/*
 * Checks how a traffic car follows its lanes, brakes, gets stuck, parks and is reset, and how the
 * traffic system fills the lanes. The fixture builds lanes, cars and a player from code, lanes
 * first because a car is handed its starting lane when it is made. Some tests let the simulation
 * run and look at where the car ends up; others set speed, brake or node by hand and call a single
 * driving step, so that the expected number depends on those inputs alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../platform/packages/vehicle/CarFixture.h"
#include "city/traffic/TrafficCar.h"
#include "city/traffic/TrafficSystem.h"
#include "core/contracts/ILocalCharacter.h"
#include "platform/packages/traffic/WaypointContainer.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

using namespace engine;

// The bits of i pick the sign of x, y and z, so i = 5 (binary 101) gives the corner (0.5, -0.5,
// 0.5). The mesh is made on the first call and shared by the cars after that.
Mesh* Cube() {
    static Mesh* cube = [] {
        auto* mesh = new Mesh();
        std::vector<Vector3> corners;
        for (int i = 0; i < 8; ++i) corners.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        mesh->set_vertices(corners);
        return mesh;
    }();
    return cube;
}

// The local player as the city sees it: a character standing somewhere.
class StandingPlayer : public MonoBehaviour, public ILocalCharacter {
public:
    bool SeatedInCar() const override { return false; }
};

class TrafficCarTest : public engine::testing::CarTest {
protected:
    // Builds a lane whose nodes are its children, named TF-01, TF-02 and so on in driving order.
    // The given positions are world positions. The names keep two digits for up to nine nodes.
    static WaypointContainer* Lane(const std::string& name, std::initializer_list<Vector3> nodes) {
        auto* lane = GameObject::Create(name)->AddComponent<WaypointContainer>();
        int i = 1;
        for (Vector3 p : nodes) {
            GameObject* node = GameObject::Create("TF-0" + std::to_string(i++));
            node->transform()->SetParent(lane->transform(), false);
            node->transform()->set_position(p);
        }
        return lane;
    }
    // A 1,500 kg car on four wheels, its forward ray 0.6 m ahead of its nose, facing +z.
    static TrafficCar* MakeTrafficCar(const std::string& name, Vector3 position, WaypointContainer* start) {
        GameObject* car = GameObject::Create(name);
        car->set_tag("Car");
        car->transform()->set_position(position);
        car->AddComponent<Rigidbody>()->set_mass(1500);
        GameObject* shell = GameObject::Create("Body");
        shell->transform()->SetParent(car->transform(), false);
        shell->transform()->set_localPosition({0, 0.6f, 0});
        shell->AddComponent<BoxCollider>()->set_size({1.7f, 0.7f, 4.2f});
        shell->AddComponent<MeshFilter>()->set_sharedMesh(Cube());
        shell->AddComponent<MeshRenderer>();
        auto* traffic = car->AddComponent<TrafficCar>();
        // The first two wheels are the front ones (z 1.35) and the last two the rear ones. Tests
        // that read wCollider[0] rely on this order.
        const Vector3 spots[4] = {{0.78f, 0, 1.35f}, {-0.78f, 0, 1.35f}, {0.78f, 0, -1.35f}, {-0.78f, 0, -1.35f}};
        for (size_t i = 0; i < 4; ++i) {
            GameObject* w = GameObject::Create("Wheel");
            w->transform()->SetParent(car->transform(), false);
            w->transform()->set_localPosition(spots[i]);
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->set_radius(0.33f);
            // The spring and damper come from the car's own settings, so the TrafficCar has to be
            // added before its wheels.
            wheel->set_suspensionSpring({traffic->carSetting.springs * 2, traffic->carSetting.dampers * 3, 0.5f});
            traffic->wCollider[i] = wheel;
        }
        GameObject* ray = GameObject::Create("RayC");
        ray->transform()->SetParent(car->transform(), false);
        // The body's collider ends at z 4.2 / 2 = 2.1, so a ray starting at 2.2 begins outside it
        // and does not start within the car itself.
        ray->transform()->set_localPosition({0, 0.5f, 2.2f});
        traffic->mRayC = ray->transform();
        // Without a start the car gets no lane, which suits templates and tests that call the
        // driving steps by hand.
        if (start) traffic->path = start->gameObject();
        return traffic;
    }
    // Registers the player as the local character. Tests move it later through
    // ILocalCharacter::Local(), which is why they cast that to a Component to reach its transform.
    void Player(Vector3 at) {
        GameObject* player = GameObject::Create("Player");
        player->transform()->set_position(at);
        ILocalCharacter::SetLocal(player->AddComponent<StandingPlayer>());
    }
};

TEST_F(TrafficCarTest, DrivesItsLaneAndGoesOnWithAFollowerFromItsFirstNode) {
    WaypointContainer* first = nullptr;
    WaypointContainer* second = nullptr;
    LoadScene("Street", [&] {
        Floor();
        first = Lane("Lane A", {{0, 0, 20}, {0, 0, 40}});
        // Even at 36 km/h, or 10 m/s, the car covers only 200 m in 20 s, so the node at 400 stays
        // out of reach and the second lane cannot end during the test.
        second = Lane("Lane B", {{0, 0, 70}, {0, 0, 100}, {0, 0, 400}});
        first->followersOverride = {second};
    });
    TrafficCar* car = MakeTrafficCar("Traffic", {0, 0.5f, 0}, first);
    StepSeconds(20.0f, kStep);
    EXPECT_EQ(car->atualWay.get(), second->gameObject());
    EXPECT_GE(car->currentNode, 1);
    EXPECT_GT(car->transform()->position().z, 80.0f);
    // Below its limit of 30 km/h, give or take the limit brake.
    EXPECT_GT(car->speed, 20.0f);
    EXPECT_LT(car->speed, 36.0f);
}

TEST_F(TrafficCarTest, ALaneWithoutFollowersEndsTheRouteThereWithAWarning) {
    WaypointContainer* lane = nullptr;
    LoadScene("Street", [&] {
        Floor();
        lane = Lane("Dead End", {{0, 0, 10}, {0, 0, 20}});
    });
    TrafficCar* car = MakeTrafficCar("Traffic", {0, 0.5f, 0}, lane);
    ExpectLog(LogType::Warning, "[TrafficCar] Traffic: Dead End has no following lane, the route ends here");
    StepSeconds(15.0f, kStep);
    EXPECT_TRUE(car->RouteEnded());
    // Of the two nodes the index stays on the last one, 1, instead of running past the end.
    EXPECT_EQ(car->currentNode, 1);
    EXPECT_TRUE(std::isfinite(car->steer));
}

TEST_F(TrafficCarTest, StandingOnItsNodeSteersStraightInsteadOfNaN) {
    WaypointContainer* lane = nullptr;
    LoadScene("Street", [&] {
        Floor();
        // The first node has the car's own height of 0.5, so the offset between them is zero on
        // all three axes once the car is put on it.
        lane = Lane("Lane", {{0, 0.5f, 0}, {0, 0, 50}});
        lane->followersOverride = {lane};
    });
    TrafficCar* car = MakeTrafficCar("Traffic", {0, 0.5f, 0}, lane);
    Frames(1);
    // The frame before may have moved the car or advanced its node, so both are set back before
    // the single step.
    car->transform()->set_position({0, 0.5f, 0});
    car->currentNode = 0;
    car->MoveCar();
    EXPECT_EQ(car->steer, 0.0f);
    for (const auto& wheel : car->wCollider) EXPECT_TRUE(std::isfinite(wheel->steerAngle));
}

TEST_F(TrafficCarTest, TheForwardRayBrakesByDistanceAndNothingAheadReleases) {
    LoadScene("Street", [] { Floor(); });
    TrafficCar* car = MakeTrafficCar("Traffic", {0, 0.5f, 0}, nullptr);
    Frames(1);
    // The ray starts at z 2.2: a wall face at 5.2 is 3 m ahead.
    BoxCollider* wall = Box("Wall", {0, 1, 5.7f}, {4, 2, 1});
    Frames(1);
    EXPECT_NEAR(car->FixedRaycasts(), 2000.0f, 1.0f);
    car->brake = car->FixedRaycasts();
    // At standstill the speed limit adds no brake of its own, so the torque comes from the ray's
    // brake alone: 2000 gives 16000, eight times as much.
    car->speed = 0.0f;
    car->RestWheel();
    EXPECT_NEAR(car->wCollider[0]->brakeTorque, 16000.0f, 10.0f);
    EXPECT_EQ(car->wCollider[0]->motorTorque, 3600.0f);  // the front wheels keep their drive torque
    GameObject::Destroy(wall->gameObject());
    // The wall has to be gone from the scene before the ray is cast again, which takes a frame.
    Frames(1);
    EXPECT_EQ(car->FixedRaycasts(), 0.0f);
}

TEST_F(TrafficCarTest, AboveItsLimitItBrakesHarderTheFasterItGoes) {
    LoadScene("Street", [] { Floor(); });
    TrafficCar* car = MakeTrafficCar("Traffic", {0, 0.5f, 0}, nullptr);
    Frames(1);
    struct Case {
        float kmh;
        float brake;
    } cases[] = {{40, 1000}, {32, 280}, {25, 0}};
    for (const Case& c : cases) {
        // RestWheel changes brake itself, so it is zeroed for each case; otherwise the 1000 from
        // 40 km/h could carry over into the case of 32 km/h.
        car->brake = 0;
        car->speed = c.kmh;
        car->RestWheel();
        EXPECT_NEAR(car->brake, c.brake, 0.5f) << c.kmh << " km/h";
    }
}

TEST_F(TrafficCarTest, AStuckCarIsRemovedOnlyAwayFromThePlayer) {
    WaypointContainer* lane = nullptr;
    LoadScene("Street", [&] {
        Floor();
        lane = Lane("Lane", {{0, 0, 30}, {0, 0, 60}});
        lane->followersOverride = {lane};
        // The block's near face is at z 4.0, 1.8 m ahead of the ray's start, so the car is held up
        // long before its first node at 30.
        Box("Block", {0, 1, 4.5f}, {4, 2, 1});
    });
    Player({5, 0, 0});
    // A Ref, unlike a plain pointer, can still be tested after the car is destroyed, and the check
    // after the player has left needs that.
    Ref<TrafficCar> car = MakeTrafficCar("Traffic", {0, 0.5f, 0}, lane);
    StepSeconds(45.0f, kStep);
    ASSERT_TRUE(car) << "the player stands 5 m away";
    EXPECT_GT(car->timeStoped, 40.0f);
    // The stopped time is already past 40 s here, so the distance is the only thing that changes
    // before the car is removed.
    dynamic_cast<Component*>(ILocalCharacter::Local())->transform()->set_position({0, 0, -30});
    Frames(2);
    EXPECT_FALSE(car);
    TrafficCar::RestCallback();  // nothing comes back
    // Passing true counts inactive cars as well, so a car that was merely hidden would fail this.
    EXPECT_EQ(Object::FindObjectsOfType<TrafficCar>(true).size(), 0u);
}

// The conditions are met one at a time: first the player is near, then far with the car still on
// screen, then the car is out of view too. Only after the last one does BackToAction clear. The
// stop itself lasts a little longer, and the car then stands parked until RestCallback sets it
// driving again.
TEST_F(TrafficCarTest, APutBackCarStaysStoppedUntilThePlayerIsFarAndItIsUnseenThenParks) {
    WaypointContainer* lane = nullptr;
    Camera* camera = nullptr;
    LoadScene("Street", [&] {
        Floor();
        lane = Lane("Lane", {{0, 0, 30}, {0, 0, 60}});
        lane->followersOverride = {lane};
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->transform()->set_position({0, 2, -10});
    });
    Player({0, 0, -5});
    TrafficCar* car = MakeTrafficCar("Traffic", {0, 0.5f, 0}, lane);
    Frames(5);
    car->gameObject()->SetActive(false);  // stolen
    car->gameObject()->SetActive(true);   // and put back
    car->SetStopCarState(true);
    // Called by hand so that the full brake of the stop state can be checked before another frame
    // runs.
    car->RestWheel();
    car->BackToAction = true;
    EXPECT_TRUE(car->myRigidbody->isKinematic());
    EXPECT_EQ(car->brake, 6000.0f);
    StepSeconds(2.0f, kStep);
    EXPECT_TRUE(car->BackToAction) << "the player is near";
    dynamic_cast<Component*>(ILocalCharacter::Local())->transform()->set_position({0, 0, -50});
    Frames(2);
    EXPECT_TRUE(car->BackToAction) << "the car is on screen";
    // The camera stands at z -10 and looked along +z at the car; half a turn makes it look the
    // other way.
    camera->transform()->set_rotation(Quaternion::Euler(0, 180, 0));
    Frames(2);
    EXPECT_FALSE(car->BackToAction);
    EXPECT_TRUE(car->isStop);
    // isStop and the kinematic body are still set right after BackToAction clears, and are
    // released within these 1.1 s.
    StepSeconds(1.1f, kStep);
    EXPECT_FALSE(car->isStop);
    EXPECT_FALSE(car->myRigidbody->isKinematic());
    const Vector3 parked = car->transform()->position();
    StepSeconds(3.0f, kStep);
    EXPECT_LT(Vector3::Distance(parked, car->transform()->position()), 0.5f) << "parked: no driving step";
    TrafficCar::RestCallback();
    StepSeconds(3.0f, kStep);
    EXPECT_GT(car->transform()->position().z, 2.0f) << "driving again from its start";
}

TEST_F(TrafficCarTest, TheResetBringsAHiddenCarBackAtItsStartPose) {
    WaypointContainer* lane = nullptr;
    LoadScene("Street", [&] {
        Floor();
        lane = Lane("Lane", {{0, 0, 30}, {0, 0, 60}});
        lane->followersOverride = {lane};
    });
    TrafficCar* car = MakeTrafficCar("Traffic", {0, 0.5f, 0}, lane);
    StepSeconds(3.0f, kStep);
    car->gameObject()->SetActive(false);
    TrafficCar::RestCallback();
    EXPECT_TRUE(car->gameObject()->activeSelf());
    // No frame runs between the reset and this check, so the position can be compared exactly.
    EXPECT_EQ(car->transform()->position(), Vector3(0, 0.5f, 0));
    StepSeconds(3.0f, kStep);
    EXPECT_GT(car->transform()->position().z, 2.0f);
}

TEST_F(TrafficCarTest, TheSystemPutsACarOnEveryLaneStartAndShowsOneSidesRoadMarks) {
    TrafficSystem* system = nullptr;
    LoadScene("Street", [&] {
        Floor();
        Lane("Lane A", {{0, 0, 10}, {0, 0, 40}});
        Lane("Lane B", {{5, 0, 40}, {5, 0, 10}});
        for (const char* holder : {"Road-Mark", "Road-Mark-Rev"}) {
            GameObject* h = GameObject::Create(holder);
            GameObject* mark = GameObject::Create(std::string(holder) == "Road-Mark" ? "RoadMark" : "RoadMarkRev");
            mark->transform()->SetParent(h->transform(), false);
        }
        // The template is inactive and far below the street, so it takes no part in the traffic
        // itself.
        auto* tmpl = MakeTrafficCar("Taxi", {0, -100, 0}, nullptr);
        tmpl->gameObject()->SetActive(false);
        system = GameObject::Create("Traffic")->AddComponent<TrafficSystem>();
        system->IaCars = {tmpl->gameObject()};
    });
    EXPECT_FALSE(GameObject::Find("RoadMarkRev"));
    EXPECT_TRUE(GameObject::Find("RoadMark"));
    // One car for each of the two lanes, although Lane B runs the opposite way, from z 40 to 10.
    // The container must hold the same two and no leftovers.
    EXPECT_EQ(system->LoadCars(), 2);
    EXPECT_EQ(system->CarsContainer->transform()->childCount(), 2);
}

}  // namespace
