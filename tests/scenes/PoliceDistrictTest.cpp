// The police and the race driver in the district, as the gameplay scene builds them for free play.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameplaySceneFixture.h"
#include "city/CrimeManager.h"
#include "city/PoliceCarSpawner.h"
#include "city/VDM_RacerAI.h"
#include "core/contracts/GameLoaderState.h"
#include "core/profile/PlayerDataManager.h"
#include "city/CrimeStarsUI.h"
#include "city/PlayerCriminalHistory.h"
#include "city/PoliceMeter.h"
#include "city/PoliceOfficerAI.h"
#include "city/traffic/TrafficSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/packages/character/ThirdPersonCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/Image.h"
#include "player/character/CharacterController.h"
#include "player/enterexit/EnterExitCar.h"
#include "player/hud/PlayerInfoPanel.h"
#include "scenes/GameScenes.h"

using namespace engine;
using namespace Tolvek::PoliceSystem;

namespace {

class PoliceDistrictTest : public GameplaySceneFixture {
protected:
    static PoliceCarSpawner* Pool() { return PoliceCarSpawner::Instance(); }
    // Parks the street traffic, for the cases that follow one police or race car alone.
    static void WithoutTraffic() {
        auto* traffic = Object::FindObjectOfType<TrafficSystem>();
        ASSERT_NE(traffic, nullptr);
        traffic->CarsContainer->SetActive(false);
    }
    static PlayerCriminalHistory* Record() { return Player()->GetComponent<PlayerCriminalHistory>(); }
    // A crime worth level 1, once the manager has found the player's record.
    void Crime() {
        Seconds(1.2f);
        CrimeManager::Instance()->CommittedACrime("ShotOrKilledPolice");
    }
};

// A crime raises the wanted level (its event and one star) and sends one car of the pool from a
// police spawn point; it drives round the blocks to the player on foot, stops short of the player
// and lets its officer out by its door, who shoots the player.
TEST_F(PoliceDistrictTest, ACrimeSendsAPoolCarWhoseOfficerGetsOutAndShootsThePlayerOnFoot) {
    // On the south ring road, facing west with the camera behind: the police spawn point 25 m
    // behind is out of sight.
    Player()->transform()->SetPositionAndRotation({-55, 0.1f, -62}, Quaternion::Euler(0, 270, 0));
    character::ThirdPersonCamera::instance()->SetMainTarget(Player()->transform());
    Seconds(1);
    std::vector<int> levels;
    Record()->OnWantedLevelUpdate += [&levels](int level) { levels.push_back(level); };
    Crime();
    EXPECT_EQ(levels, std::vector<int>{1});
    auto* stars = Object::FindObjectOfType<CrimeStarsUI>();
    ASSERT_NE(stars, nullptr);
    EXPECT_TRUE(stars->Stars[0]->gameObject()->activeSelf());
    EXPECT_FALSE(stars->Stars[1]->gameObject()->activeSelf());
    ASSERT_EQ(Pool()->ActiveCars.size(), 1u);
    EXPECT_EQ(Pool()->pooledCars.size(), 4u);
    PoliceChaser* car = Pool()->ActiveCars[0].get();
    const Vector3 sent = car->transform()->position();
    float nearestPoint = 1e9f;
    for (const auto& point : Pool()->SpawnPoints)
        nearestPoint = std::min(nearestPoint, Vector3::Distance(point->position(), sent));
    EXPECT_LT(nearestPoint, 1.0f);

    ASSERT_TRUE(Within(60, [car] { return car->IsOfficersOut; })) << "the car never reached the player";
    EXPECT_GT(Vector3::Distance(car->transform()->position(), sent), 3.0f);  // it drove
    PoliceOfficerAI* officer = car->PoliceOfficers[0].get();
    EXPECT_TRUE(Within(5, [officer] { return officer->gameObject()->activeSelf(); }))
        << car->rigid->velocity().magnitude() << " " << car->CanDrive;
    EXPECT_LT(Vector3::Distance(officer->transform()->position(), car->transform()->position()), 2.5f)
        << "out at the car's door";
    auto* body = Player()->TPController.get();
    EXPECT_TRUE(Within(30, [body] { return body->currentHealth < 100.0f; })) << "no shot hit";
    EXPECT_LT(officer->bullets, officer->MaxBullets);
    // The HUD's health bar shows what is left.
    ASSERT_NE(PlayerInfoPanel::Instance, nullptr);
    EXPECT_FLOAT_EQ(PlayerInfoPanel::Instance->HealthFill->fillAmount(), body->currentHealth / 100.0f);
}

// A car sent to a point next to the player stops there at once and lets its officer out; the
// next crime, after the used points are cleared, sends its car from another point than the one
// where the first car stands.
TEST_F(PoliceDistrictTest, ASecondCarIsNotSentOntoThePointWhereTheFirstStands) {
    WithoutTraffic();
    // On the south ring road facing west, 4 m before a police spawn point behind the camera.
    Player()->transform()->SetPositionAndRotation({-34, 0.1f, -62}, Quaternion::Euler(0, 270, 0));
    character::ThirdPersonCamera::instance()->SetMainTarget(Player()->transform());
    Seconds(1);
    Crime();
    ASSERT_EQ(Pool()->ActiveCars.size(), 1u);
    PoliceChaser* first = Pool()->ActiveCars[0].get();
    const Vector3 point = first->transform()->position();
    Seconds(10.5f);
    ASSERT_TRUE(Pool()->usedPoints.empty());
    ASSERT_TRUE(first->IsOfficersOut);
    ASSERT_LT(Vector3::Distance(first->transform()->position(), point), 1.0f) << "the first car stands on its point";
    CrimeManager::Instance()->CommittedACrime("ShotOrKilledPolice");
    ASSERT_EQ(Pool()->ActiveCars.size(), 2u);
    EXPECT_GT(Vector3::Distance(Pool()->ActiveCars[1]->transform()->position(), point), 10.0f);
}

// A player sitting still in a car beside a police car is busted: the busted meter fills, the
// countdown ends in "B U S T E D" and the busted event, and the respawn then ends the chase with
// every police car back in the pool.
TEST_F(PoliceDistrictTest, APlayerSittingStillInACarIsBustedAndTheRespawnEndsTheChase) {
    WithoutTraffic();
    auto* entry = Object::FindObjectOfType<EnterExitCar>();
    ASSERT_NE(entry, nullptr);
    entry->GetInAsync(Player(), false);
    ASSERT_TRUE(Within(5, [] { return Player()->IsInCar; }));
    // Parked on the south ring road facing west, the police spawn point 25 m behind.
    entry->transform()->SetPositionAndRotation({-55, 0.3f, -62}, Quaternion::Euler(0, 270, 0));
    Seconds(2);
    int busted = 0;
    VDM_AICarController::OnBusted += [&busted] { ++busted; };
    Crime();
    ASSERT_EQ(Pool()->ActiveCars.size(), 1u);
    PoliceChaser* car = Pool()->ActiveCars[0].get();
    ASSERT_TRUE(Within(40, [car] { return car->Arrest; })) << car->Distance;
    EXPECT_EQ(VDM_AICarController::CarsBustingCount, 1);
    Seconds(1.5f);
    auto* meter = Object::FindObjectOfType<PoliceMeter>();
    EXPECT_GT(meter->imgBusterMeter->fillAmount(), 0.3f);
    EXPECT_TRUE(Within(2, [&busted] { return busted == 1; }));
    EXPECT_EQ(log.Count("B U S T E D"), 1);
    EXPECT_EQ(Record()->WantedLevel, 1);
    EXPECT_TRUE(Within(3.5f, [] { return Pool()->GetActiveCount() == 0; }));
    EXPECT_EQ(Record()->WantedLevel, 0);
    EXPECT_EQ(VDM_AICarController::CarsBustingCount, 0);
}

// Driving far away from the police escapes them: the cool-down runs out, the wanted level is
// gone and every police car is back in the pool.
TEST_F(PoliceDistrictTest, FarAwayThePlayerEscapesAndTheCarsGoBackToThePool) {
    Crime();
    ASSERT_EQ(Pool()->GetActiveCount(), 1);
    // A road far out of town.
    GameObject* road = GameObject::Create("Far Road");
    road->transform()->set_position({0, -0.5f, 1500});
    road->AddComponent<BoxCollider>()->set_size({40, 1, 40});
    Player()->transform()->set_position({0, 0.2f, 1500});
    EXPECT_TRUE(Within(40, [] { return CrimeManager::Instance()->CurrentCoolTime <= 0.0f; }));
    Step(2, kStep);
    EXPECT_TRUE(log.Contains("police_escape :1"));
    EXPECT_EQ(Record()->WantedLevel, 0);
    EXPECT_EQ(Pool()->GetActiveCount(), 0);
    EXPECT_TRUE(Pool()->ActiveCars.empty());
}

// A gameplay scene starts without the last one's chase: the busted event has only the new
// scene's respawn as listener, no car counts as arresting, and the new character is the target.
TEST_F(PoliceDistrictTest, AGameplaySceneStartsWithoutTheLastChase) {
    int stale = 0;
    VDM_AICarController::OnBusted += [&stale] { ++stale; };
    VDM_AICarController::CarsBustingCount = 2;
    SceneManager::LoadScene("Gameplay");
    Step(2);
    EXPECT_EQ(VDM_AICarController::OnBusted.ListenerCount(), 1);
    EXPECT_EQ(VDM_AICarController::CarsBustingCount, 0);
    EXPECT_EQ(VDM_AICarController::TargetChase(), Player()->transform());
    VDM_AICarController::OnBusted();
    EXPECT_EQ(stale, 0);
}

// The race driver laps the district's closed route on the ring road, braking in the curves and
// in each of the four corner brake zones to below the zone's speed, at full speed between them,
// and stays on the ground; a wall across the road makes it back up until the wall is gone.
TEST_F(PoliceDistrictTest, TheRaceDriverLapsTheClosedRouteAndBacksUpWhenStuck) {
    WithoutTraffic();
    auto* racer = Object::FindObjectOfType<VDM_RacerAI>();
    ASSERT_NE(racer, nullptr);
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->set_position({62, 1, -12});
    wall->AddComponent<BoxCollider>()->set_size({30, 2, 1});
    bool reversed = false;
    for (int i = 0; i < 50 * 20 && !reversed; ++i) {
        Step(1, kStep);
        reversed = racer->carController->direction == -1;
    }
    EXPECT_TRUE(reversed);
    EXPECT_LT(racer->transform()->position().z, -2.0f);
    Object::Destroy(wall);

    // The slowest speed in each corner's zone (by quadrant); outside the zones the strongest
    // (curve) brake and the fastest speed.
    float slowestInZone[4] = {100, 100, 100, 100};
    float curveBrake = 0, lowest = 10, fastest = 0, zoneSpeed = 0;
    for (int i = 0; i < 50 * 120 && racer->lap < 2; ++i) {
        Step(1, kStep);
        const Vector3 at = racer->transform()->position();
        const float speed = racer->carController->speed;
        lowest = std::min(lowest, at.y);
        if (racer->inBrakeZone) {
            zoneSpeed = racer->maximumSpeedInBrakeZone;
            float& slowest = slowestInZone[(at.x > 0 ? 1 : 0) + (at.z > 0 ? 2 : 0)];
            slowest = std::min(slowest, speed);
        } else {
            curveBrake = std::max(curveBrake, racer->brakeInput);
            fastest = std::max(fastest, speed);
        }
    }
    EXPECT_EQ(racer->lap, 2);
    EXPECT_EQ(racer->currentWaypoint, 0);
    EXPECT_GT(lowest, -0.5f);  // never off the ground
    EXPECT_GT(curveBrake, 0.05f);
    EXPECT_GT(fastest, 33.0f);
    EXPECT_LT(zoneSpeed, fastest) << "the zones ask it to slow down";
    for (float slowest : slowestInZone) EXPECT_LT(slowest, zoneSpeed);
}

// A police car chasing the player on foot down the east ring road and round its south-east
// corner: full speed on the straights, braking to below the corner zone's speed inside it.
TEST_F(PoliceDistrictTest, APoliceCarSlowsInACornerZoneAndDrivesFullOnTheStraights) {
    WithoutTraffic();
    Player()->transform()->SetPositionAndRotation({0, 0.1f, -62}, Quaternion::Euler(0, 90, 0));
    Crime();
    ASSERT_EQ(Pool()->ActiveCars.size(), 1u);
    // Sent on from the east ring road, before its first step.
    PoliceChaser* car = Pool()->ActiveCars[0].get();
    car->transform()->SetPositionAndRotation({62, 0.3f, 5}, Quaternion::Euler(0, 180, 0));
    float before = 0, inZone = 100, after = 0, zoneBrake = 0, zoneSpeed = 0;
    bool entered = false;
    for (int i = 0; i < 50 * 25 && car->CanDrive; ++i) {
        Step(1, kStep);
        const float speed = car->carController->speed;
        if (car->inBrakeZone) {
            entered = true;
            zoneSpeed = car->maximumSpeedInBrakeZone;
            inZone = std::min(inZone, speed);
            zoneBrake = std::max(zoneBrake, car->brakeInput);
        } else {
            float& fastest = entered ? after : before;
            fastest = std::max(fastest, speed);
        }
    }
    ASSERT_TRUE(entered);
    EXPECT_FALSE(car->CanDrive) << "it reached the player";
    EXPECT_GT(before, 36.0f);
    EXPECT_GT(after, 36.0f);
    EXPECT_LT(zoneSpeed, before) << "the zone asks it to slow down";
    EXPECT_LT(inZone, zoneSpeed);
    EXPECT_GT(zoneBrake, 0.3f);
}

// In the story the race driver waits hidden for the story's race.
TEST_F(PoliceDistrictTest, TheStoryStartKeepsTheRaceDriverHidden) {
    ASSERT_NE(Object::FindObjectOfType<VDM_RacerAI>(), nullptr);
    ZQ::GameLoaderState::StartWithCinematics = true;
    SceneManager::LoadScene("Gameplay");
    Step(2);
    EXPECT_EQ(Object::FindObjectOfType<VDM_RacerAI>(), nullptr);
}

}  // namespace
