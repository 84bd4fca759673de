// The police and the race driver in the district, as the gameplay scene builds them for free play.
#include <gtest/gtest.h>

#include <algorithm>

#include "city/CrimeManager.h"
#include "city/PoliceCarSpawner.h"
#include "city/VDM_RacerAI.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/testing/EngineTest.h"
#include "player/character/CharacterController.h"
#include "scenes/GameScenes.h"

using namespace engine;
using namespace Tolvek::PoliceSystem;

namespace {

class PoliceDistrictTest : public engine::testing::EngineTest {
protected:
    static constexpr float kStep = 0.02f;
    ~PoliceDistrictTest() override { Physics::ResetForTests(); }
    void SetUp() override {
        ZQ::Scenes::RegisterGameScenes();
        PlayerDataManager::LoadData();
        ExpectLog(LogType::Warning, "[LoadingScreen]::HideLoading(): no loading screen in the scene.");
        ExpectLog(LogType::Warning, "[LoadingScreen]::HideSimpleLoading(): no loading screen in the scene.");
        SceneManager::LoadScene("Gameplay");
        Step();
    }
    void Seconds(float s) { StepSeconds(s, kStep); }
};

// The race driver laps the district's closed route on the ring road, braking in the corners and
// in the corner brake zones, and stays on the ground; a wall across the road makes it back up
// until the wall is gone.
TEST_F(PoliceDistrictTest, TheRaceDriverLapsTheClosedRouteAndBacksUpWhenStuck) {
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

    float curveBrake = 0, lowest = 10;
    bool zone = false;
    for (int i = 0; i < 50 * 120 && racer->lap < 2; ++i) {
        Step(1, kStep);
        lowest = std::min(lowest, racer->transform()->position().y);
        curveBrake = std::max(curveBrake, racer->brakeInput);
        zone = zone || racer->inBrakeZone;
    }
    EXPECT_EQ(racer->lap, 2);
    EXPECT_EQ(racer->currentWaypoint, 0);
    EXPECT_GT(lowest, 0.0f);  // never off the ground
    EXPECT_GT(curveBrake, 0.05f);
    EXPECT_TRUE(zone);
}

}  // namespace
