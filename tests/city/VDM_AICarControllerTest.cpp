#include <gtest/gtest.h>

#include <cmath>

#include "ChaseFixture.h"
#include "city/AIDriving.h"
#include "city/CrimeManager.h"
#include "city/PoliceCarSpawner.h"
#include "city/PoliceMeter.h"
#include "city/VDM_AIBrakeZone.h"
#include "core/contracts/GameLoaderState.h"
#include "core/contracts/LocalPlayerCarState.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"

namespace {

using namespace police_test;

// Gas and brake of both AI drivers by speed, steering and brake zone; a zone asking for
// standstill brakes fully and never divides by its target of 0.
TEST(AIDrivingTest, GasAndBrakeBySpeedSteeringAndZone) {
    struct Case {
        float speed;
        AIDriving::Zone zone;
        float steer;
        bool shifting;
        float gas, brake;
    };
    const Case cases[] = {
        {5, {}, 1, false, 1, 0},              // pulling away
        {50, {}, 0, false, 1, 0.25f * 0},     // straight, no curve brake
        {50, {}, 1, false, 0.9f, 0.25f},      // full steering from the curve speed on
        {30, {}, 1, false, 0.9f, 0},          // below the police curve speed
        {20, {}, 0, true, 0, 0},              // changing gear
        {75, {true, 50}, 0, false, 0, 0.5f},  // over the zone's speed
        {25, {true, 50}, 0, false, 0.5f, 0},  // under it
        {30, {true, 0}, 0, false, 0, 1},      // a zone of 0: standstill
        {0, {true, 0}, 0, false, 0, 1},
    };
    for (const Case& c : cases) {
        const float gas = AIDriving::Gas(c.speed, c.shifting, c.zone, c.steer, 0);
        const float brake = AIDriving::Brake(c.speed, c.zone, c.steer, 40);
        EXPECT_FLOAT_EQ(gas, c.gas) << c.speed << " in zone " << c.zone.inside << " of " << c.zone.maximumSpeed;
        EXPECT_FLOAT_EQ(brake, c.brake) << c.speed << " in zone " << c.zone.inside << " of " << c.zone.maximumSpeed;
    }
}

class VDM_AICarControllerTest : public ChaseTest {
protected:
    // The player sitting in its car at the origin, with the crime manager's meter.
    VDM_CarController* PlayerInCar() {
        World({0, 0, -1000});
        MakeMeter();
        VDM_CarController* car = MakeCar("Player Car", {0, 0.5f, 0});
        player->seated = true;
        VDM_AICarController::set_TargetChase(car->transform());
        return car;
    }
    void MakeMeter() {
        GameObject* go = GameObject::Create("Meter");
        meter = go->AddComponent<PoliceMeter>();
        meter->imgPoliceMeter = GameObject::Create("PoliceBar")->AddComponent<Image>();
        meter->imgBusterMeter = GameObject::Create("BustedBar")->AddComponent<Image>();
        meter->outLineBusted = GameObject::Create("Outline")->AddComponent<Outline>();
        GameObject::Create("CrimeManager")->AddComponent<CrimeManager>()->PoliceMeterScript = meter;
    }
    PoliceMeter* meter = nullptr;
};

// A slow player's car beside two police cars: the first arrest starts the busted meter, the
// second car joining later does not restart it; each car's countdown raises the busted event, and
// again after every further countdown. Speeding up to 10 ends both arrests and stops the meter.
TEST_F(VDM_AICarControllerTest, ASlowCarBesideThePoliceIsBustedUntilItDrivesOff) {
    VDM_CarController* car = PlayerInCar();
    PoliceChaser* first = PoliceCar({3.5f, 0.5f, 0});
    PoliceChaser* second = PoliceCar({-40, 0.5f, 0}, "Second");
    int busted = 0;
    VDM_AICarController::OnBusted += [&busted] { ++busted; };
    Frames(1);
    EXPECT_TRUE(first->Arrest);
    EXPECT_EQ(VDM_AICarController::CarsBustingCount, 1);
    Frames(50);
    const float filled = meter->imgBusterMeter->fillAmount();
    EXPECT_NEAR(filled, 1.0f / 3.0f, 0.05f);
    second->transform()->set_position({-3.5f, 0.5f, 0});
    Frames(1);
    EXPECT_EQ(VDM_AICarController::CarsBustingCount, 2);
    EXPECT_GT(meter->imgBusterMeter->fillAmount(), filled);  // kept filling
    Frames(100);
    EXPECT_EQ(busted, 1);
    EXPECT_EQ(log.Count("B U S T E D"), 1);
    Frames(50);
    EXPECT_EQ(busted, 2);  // the second car's own countdown
    Frames(100);
    EXPECT_EQ(busted, 3);  // the first car's next one

    car->rigid->set_velocity({0, 0, 10.5f / 3.6f});
    Frames(1);
    for (PoliceChaser* c : {first, second}) {
        EXPECT_FALSE(c->Arrest);
        EXPECT_FLOAT_EQ(c->arrestCounter, c->ArrestCounterMax);
    }
    EXPECT_EQ(VDM_AICarController::CarsBustingCount, 0);
}

// No arrest while the story's cutscenes run, however close and slow the player is.
TEST_F(VDM_AICarControllerTest, NoArrestDuringTheStory) {
    ZQ::GameLoaderState::StartWithCinematics = true;
    PlayerInCar();
    PoliceChaser* police = PoliceCar({3.5f, 0.5f, 0});
    Frames(200);
    EXPECT_FALSE(police->Arrest);
    EXPECT_EQ(VDM_AICarController::CarsBustingCount, 0);
}

// With the player on foot a police car stops within its projected stopping distance (5 m plus
// 0.75 m per unit of speed above 5) and lets its officer out once it stands, chasing the player;
// the officer gets out at the car's door where the car came to stand, metres on from where it
// began to brake.
TEST_F(VDM_AICarControllerTest, StopsNearThePlayerOnFootAndLetsTheOfficerOut) {
    World({0, 0, 0});
    PoliceOfficerAI* prefab = Officer({50, 0, 50});
    prefab->gameObject()->SetActive(false);
    PoliceChaser* police = PoliceCar({0, 0.5f, -60});
    police->PoliceOfficerPrefab = prefab->gameObject();
    GameObject* door = GameObject::Create("Get-Out-Position");
    door->transform()->SetParent(police->transform(), false);
    door->transform()->set_localPosition({-1.7f, 0, 0});
    police->GetOutPosition = door->transform();
    GameObject* driver = GameObject::Create("Interior");
    driver->transform()->SetParent(police->transform(), false);
    police->InteriorCharacter = driver;
    Frames(1);
    ASSERT_EQ(police->PoliceOfficers.size(), 1u);
    PoliceOfficerAI* officer = police->PoliceOfficers[0].get();
    EXPECT_FALSE(officer->gameObject()->activeSelf());
    float stopAt = 0;
    for (int i = 0; i < 1500 && police->CanDrive; ++i) {
        Frames(1);
        const float speed = police->carController->speed;
        EXPECT_NEAR(police->ProjectedStopDistance, 5.0f + (speed > 5 ? speed * 0.75f : 0.0f), 1e-3f);
        stopAt = police->Distance;
    }
    ASSERT_FALSE(police->CanDrive);
    EXPECT_LT(stopAt, police->ProjectedStopDistance);
    EXPECT_GT(stopAt, 5.0f);
    const Vector3 stoppedAt = police->transform()->position();
    for (int i = 0; i < 300 && !officer->gameObject()->activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(officer->gameObject()->activeSelf());
    EXPECT_GT(Vector3::Distance(police->transform()->position(), stoppedAt), 3.0f) << "it slid while braking";
    EXPECT_LT(Vector3::Distance(officer->transform()->position(), door->transform()->position()), 0.6f);
    Frames(300);
    EXPECT_TRUE(police->IsOfficersOut);
    EXPECT_TRUE(officer->gameObject()->activeSelf());
    EXPECT_EQ(officer->transform()->parent(), nullptr);
    EXPECT_EQ(officer->Target.get(), player->transform());
    EXPECT_FALSE(driver->activeSelf());
    EXPECT_LT(police->rigid->velocity().magnitude(), 0.37f);
}

// A car at least 100 m away more than 5 s after it was shown jumps to the nearest hidden spawn
// point and faces the target along the world x axis; a spawn point level with the target on that
// axis keeps its own rotation instead of a rotation made of a zero direction.
TEST_F(VDM_AICarControllerTest, FarBehindItRespawnsNearTheTargetAfterFiveSeconds) {
    struct Case {
        Vector3 point;
        Quaternion expected;
    };
    const Quaternion pointRotation = Quaternion::Euler(0, 90, 0);
    for (const Case& c : {Case{{20, 0.5f, 10}, Quaternion::LookRotation(Vector3::left())},
                          Case{{0, 0.5f, 20}, pointRotation}}) {
        World({0, 0, 0});
        auto* spawner = GameObject::Create("Spawner")->AddComponent<PoliceCarSpawner>();
        for (int i = 0; i < 11; ++i) {
            GameObject* point = GameObject::Create("Spawn Point");
            point->transform()->SetPositionAndRotation(i == 1 ? c.point : Vector3{90, 0.5f, 90.0f + i}, pointRotation);
            spawner->SpawnPoints.emplace_back(point->transform());
        }
        ExpectLog(LogType::Error, "[PoliceCarSpawner]: Missing police car prefabs!");
        PoliceChaser* police = PoliceCar({0, 0.5f, 190});
        Frames(150);
        EXPECT_GT(police->transform()->position().z, 100.0f) << "respawned before 5 s";
        Frames(110);
        EXPECT_LT(Vector3::Distance(police->transform()->position(), c.point), 3.0f);
        const Quaternion r = police->transform()->rotation();
        EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z) && std::isfinite(r.w));
        EXPECT_LT(Quaternion::Angle(r, c.expected), 5.0f);
        EXPECT_LT(police->timeRepawnCar, 1.0f);
    }
}

// An officer back in while the player drives: the chase goes on after the player's car; with
// that car gone, or without an officer, the car still drives on after the target it had.
TEST_F(VDM_AICarControllerTest, GettingTheOfficerBackInWithOrWithoutThePlayersCar) {
    World({0, 0, 0});
    PoliceChaser* police = PoliceCar({0, 0.5f, -30});
    Frames(1);
    VDM_CarController* car = MakeCar("Player Car", {10, 0.5f, 0});
    LocalPlayerCarState::Car = car->transform();
    police->CanDrive = false;
    police->IsOfficersOut = true;
    police->GetOfficerIn(nullptr);
    EXPECT_TRUE(police->CanDrive);
    EXPECT_FALSE(police->IsOfficersOut);
    EXPECT_EQ(VDM_AICarController::TargetChase(), car->transform());

    VDM_AICarController::set_TargetChase(player->transform());
    Object::Destroy(car->gameObject());
    Frames(1);
    police->CanDrive = false;
    police->GetOfficerIn(nullptr);
    EXPECT_TRUE(police->CanDrive);
    EXPECT_EQ(VDM_AICarController::TargetChase(), player->transform());
}

// Driving into a brake zone caps the speed at the zone's target; a zone of 0 stops the car with
// finite inputs throughout.
TEST_F(VDM_AICarControllerTest, BrakeZonesCapTheSpeedAndAZoneOfZeroStopsTheCar) {
    for (float target : {30.0f, 0.0f}) {
        World({0, 0, 95});
        GameObject* zone = GameObject::Create("Brake Zone");
        zone->transform()->set_position({0, 1, 80});
        auto* box = zone->AddComponent<BoxCollider>();
        box->set_size({40, 4, 120});
        box->set_isTrigger(true);
        zone->AddComponent<VDM_AIBrakeZone>()->targetSpeed = target;
        PoliceChaser* police = PoliceCar({0, 0.5f, 0});
        police->detectorRadius = 1.0f;
        float fastest = 0;
        for (int i = 0; i < 50 * 8; ++i) {
            Frames(1);
            const VDM_CarController& script = *police->carController;
            ASSERT_TRUE(std::isfinite(script.gasInput) && std::isfinite(script.brakeInput) &&
                        std::isfinite(script.steerInput));
            if (police->transform()->position().z > 45.0f) fastest = std::max(fastest, script.speed);
        }
        EXPECT_TRUE(police->inBrakeZone);
        EXPECT_LT(fastest, target + 8.0f) << target;
        if (target == 0.0f) {
            EXPECT_LT(police->carController->speed, 1.0f);
        }
    }
}

}  // namespace
