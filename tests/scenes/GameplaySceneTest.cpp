#include <gtest/gtest.h>

#include <string>

#include "core/profile/PlayerDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Light.h"
#include "platform/testing/EngineTest.h"
#include "player/GameLoader.h"
#include "player/character/CharacterController.h"
#include "scenes/GameScenes.h"
#include "shops/character/CharacterCustomization.h"
#include "story/MissionsManager.h"

using namespace engine;

namespace {

class GameplaySceneTest : public engine::testing::EngineTest {
protected:
    ~GameplaySceneTest() override { Physics::ResetForTests(); }
    void SetUp() override {
        ZQ::Scenes::RegisterGameScenes();
        PlayerDataManager::LoadData();
        // Loaded straight, without the start-up's run-long loading overlays.
        ExpectLog(LogType::Warning, "[LoadingScreen]::HideLoading(): no loading screen in the scene.");
        ExpectLog(LogType::Warning, "[LoadingScreen]::HideSimpleLoading(): no loading screen in the scene.");
    }
    void Load() {
        SceneManager::LoadScene("Gameplay");
        Step();
    }
    static GameObject* At(const std::string& path) {
        GameObject* go = GameObject::Find("District/" + path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
};

// The district is solid where it should be, on the layers the city's queries use: ground,
// roads, kerbs, buildings and the ramp on the default layer the police and witness rays see;
// the street furniture on its own layer; lit by one sun.
TEST_F(GameplaySceneTest, TheDistrictIsSolidOnItsLayers) {
    Load();
    const int props = LayerMask::NameToLayer("MapProps");
    ASSERT_GE(props, 0);
    struct Case {
        const char* path;
        int layer;
    };
    const Case cases[] = {
        {"Ground", 0},
        {"Roads/Main-Street", 0},
        {"Sidewalks/Sidewalk-SW-Main", 0},
        {"Blocks/Block-NE/Building-NE-1", 0},
        {"Ramp", 0},
        {"StreetFurniture/Lamp-W-0", props},
        {"StreetFurniture/Bench-0", props},
    };
    for (const Case& c : cases) {
        GameObject* go = At(c.path);
        if (!go) continue;
        EXPECT_EQ(go->layer(), c.layer) << c.path;
        auto* box = go->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr) << c.path;
        EXPECT_FALSE(box->isTrigger()) << c.path;
    }
    // A kerb: the sidewalk stands above the road.
    RaycastHit road, walk;
    ASSERT_TRUE(Physics::Raycast({0, 5, -20}, Vector3::down(), road, 10.0f));
    ASSERT_TRUE(Physics::Raycast({-5.5f, 5, -20}, Vector3::down(), walk, 10.0f));
    EXPECT_GT(walk.point.y - road.point.y, 0.1f);
    // A building blocks the view along the street into its block.
    RaycastHit wall;
    EXPECT_TRUE(Physics::Raycast({20, 2, 4.5f}, Vector3::forward(), wall, 30.0f));
    ASSERT_NE(At("Sun"), nullptr);
    EXPECT_EQ(At("Sun")->GetComponent<Light>()->type, LightType::Directional);
    // Where the city's traffic lanes, paths, police points, stations and hospitals go.
    for (const char* group : {"City/TrafficLanes", "City/PedestrianPaths", "City/PoliceSpawnPoints",
                              "City/PoliceStations", "City/Hospitals", "City/StorePoints"})
        At(group);
}

// Free play: every spawn point of the largest room is there, and the character stands at
// spawn point 0 wearing the profile's look.
TEST_F(GameplaySceneTest, FreePlayPutsTheCharacterAtSpawnPointZero) {
    Load();
    auto* loader = Object::FindObjectOfType<ZQ::GameLoader>();
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(loader->SpawnPoints.size(), 8u);
    for (const auto& point : loader->SpawnPoints) {
        EXPECT_TRUE(point->CharacterPoint);
        EXPECT_TRUE(point->CarPoint);
    }
    auto* character = ZQ::CharacterController::CharacterController::LocalPlayerCharacter.get();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->gameObject()->name(), "YOU_Vozudi-Shooter(Clone)");
    EXPECT_EQ(character->gameObject()->tag(), "Player");
    const Vector3 spawn = loader->SpawnPoints[0]->CharacterPoint->position();
    StepSeconds(1.0f);
    EXPECT_LT(Vector3::Distance(character->transform()->position(), spawn), 0.1f);
    auto* look = character->GetComponent<CharacterCustomization>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->CustomData, PlayerDataManager::Data->CharacterCustomData);
}

// The story road creates no character and starts the first cutscene.
TEST_F(GameplaySceneTest, TheStoryStartCreatesNoCharacter) {
    ZQ::GameLoader::StartWithCinematics = true;
    ExpectLog(LogType::Warning, "[LoadingScreen]::HideLoading(): no loading screen in the scene.");
    ExpectLog(LogType::Warning, "[LoadingScreen]::HideSimpleLoading(): no loading screen in the scene.");
    Load();
    Step(4);
    EXPECT_EQ(ZQ::CharacterController::CharacterController::LocalPlayerCharacter.get(), nullptr);
    EXPECT_NE(GameObject::Find("Cutscene-0(Clone)"), nullptr);
    EXPECT_EQ(MissionsManager::Instance()->CurrentMission, 0);
}

}  // namespace
