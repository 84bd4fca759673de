/*
 * Loads a small gameplay scene and checks what GameLoader makes of it offline, in a network room
 * and at the story start. The situation is chosen by static state, such as the spawn slot, the car
 * index, the story flag, the saved player data and the network mode, so a test sets these before
 * it calls Load. Load builds the scene and wires the loader to it. The tests then step frames
 * where needed and find the created copies by their "(Clone)" names.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "core/navigation/BackManager.h"
#include "core/profile/PlayerDataManager.h"
#include "core/screens/BlackFade.h"
#include "core/screens/LoadingScreen.h"
#include "online/MultiplayerScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/Resources.h"
#include "platform/net/NetworkClient.h"
#include "platform/net/NetworkView.h"
#include "platform/testing/EngineTest.h"
#include "player/GameLoader.h"
#include "story/MissionsManager.h"
#include "story/SceneRefs.h"
#include "story/minimap/MiniMap.h"

using namespace engine;
using ZQ::GameLoader;

namespace {

// The view is what lets a copy carry InstantiationData, which the room tests read back to see the
// look and name it was created with.
GameObject* Networked(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<NetworkView>();
    return go;
}

// A gameplay scene with two spawn points, its loading overlays, the story's singletons and
// stand-in templates of both characters and a car.
class GameLoaderTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        Resources::RegisterTemplate(GameLoader::VozudiResource, [] { return Networked("Vozudi"); });
        Resources::RegisterTemplate(GameLoader::RerirResource, [] { return Networked("Rerir"); });
        Resources::RegisterTemplate("Cars/Car-01", [] { return Networked("Car-01"); });
        Resources::RegisterTemplate("Tests/Cutscene", [] { return GameObject::Create("Cutscene"); });
        // The tests write straight into PlayerDataManager::Data, so it has to be loaded before
        // their bodies run.
        PlayerDataManager::LoadData();
    }

    // Each call builds a fresh scene and sets hud, map and placeholder anew, so a test may call it
    // once per case.
    void Load() {
        LoadScene("Gameplay", [this] {
            GameObject* overlays = GameObject::Create("Overlays");
            auto* loading = overlays->AddComponent<LoadingScreen>();
            loading->MainLoadingScreen = GameObject::Create("Main");
            loading->SimpleLoadingScreen = GameObject::Create("Simple");
            // Shown looks the screens up by path, as in "Overlays/Main", so both must be children
            // of this object.
            loading->MainLoadingScreen->transform()->SetParent(overlays->transform());
            loading->SimpleLoadingScreen->transform()->SetParent(overlays->transform());
            hud = GameObject::Create("HUD")->AddComponent<CanvasGroup>();
            GameObject::Create("SceneRefs")->AddComponent<SceneRefs>()->GameplayUIRoot = hud;
            // One mission with one cutscene, taken from the template registered in SetUp. Its
            // copy, "Cutscene(Clone)", is the sign that the story has started.
            GameObject::Create("MissionsManager")
                ->AddComponent<MissionsManager>()
                ->Missons.push_back(Mission{CinematicSequence{{Resources::Load<GameObject>("Tests/Cutscene")}}});
            map = GameObject::Create("MiniMap")->AddComponent<Tolvek::MiniMap::MiniMap>();
            placeholder = GameObject::Create("Placeholder")->transform();
            auto* loader = GameObject::Create("GameLoader")->AddComponent<GameLoader>();
            loader->CharacterPlaceholder = placeholder;
            for (int i = 0; i < 2; ++i) {
                auto* point =
                    GameObject::Create("SpawnPoint-" + std::to_string(i))->AddComponent<ZQ::PlayerSpawnPoint>();
                point->CharacterPoint = GameObject::Create("CharacterPoint")->transform();
                // Point 0 lies at x = -5 facing 90 degrees and point 1 at x = 5 facing 270, so a
                // character's x alone tells which point was used.
                point->CharacterPoint->SetPositionAndRotation({-5.0f + 10.0f * i, 0.1f, -16.0f},
                                                              Quaternion::Euler(0, 90.0f + 180.0f * i, 0));
                point->CarPoint = GameObject::Create("CarPoint")->transform();
                point->CarPoint->set_position({-2.0f + 4.0f * i, 0.6f, -24.0f});
                loader->SpawnPoints.emplace_back(point);
            }
        });
    }
    // Call this before Load, so that the scene starts inside the room. The message queue is
    // stopped on purpose: a later check that it runs then shows that loading switched it on.
    void EnterRoom() {
        NetworkClient::set_OfflineMode(true);
        NetworkClient::CreateRoom("Corniche");
        NetworkClient::set_IsMessageQueueRunning(false);
    }
    // A missing object counts as not shown, so only a true result proves that the screen exists.
    static bool Shown(const char* name) {
        GameObject* go = GameObject::Find(std::string("Overlays/") + name);
        return go && go->activeSelf();
    }

    // Filled by Load and null before it. They point into the scene loaded last, so do not keep a
    // copy across another Load.
    CanvasGroup* hud = nullptr;
    Tolvek::MiniMap::MiniMap* map = nullptr;
    Transform* placeholder = nullptr;
};

// Offline the character stands at spawn point 0 whatever slot an earlier room left behind,
// takes the selected character's template, and play opens: back allowed, loading hidden.
TEST_F(GameLoaderTest, OfflineTheSelectedCharacterStandsAtSpawnPointZero) {
    for (::Character character : {::Character::Vozudi, ::Character::Rerir}) {
        SCOPED_TRACE(static_cast<int>(character));
        PlayerDataManager::Data->SelectedCharacter = character;
        // Slot 1 would put the character at x = 5, so the x = -5 expected below shows that the
        // slot is ignored.
        GameLoader::SpawnPointIndex = 1;
        // Starts from false, so the true checked below can only come from this load.
        ZQ::BackManager::SetCanBack(false);
        Load();
        Step();
        const char* name = character == ::Character::Rerir ? "Rerir(Clone)" : "Vozudi(Clone)";
        GameObject* copy = GameObject::Find(name);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform()->position(), Vector3(-5.0f, 0.1f, -16.0f));
        EXPECT_NEAR(copy->transform()->eulerAngles().y, 90.0f, 1e-3f);
        EXPECT_TRUE(ZQ::BackManager::Instance()->CanBack());
        EXPECT_FALSE(Shown("Main"));
        EXPECT_FALSE(Shown("Simple"));
        EXPECT_EQ(GameObject::Find("Car-01(Clone)"), nullptr);
    }
}

// In a room the character and the selected car are created over the network with their looks
// and the player's name; a slot outside the spawn points and a car index outside the owned cars
// are logged and play opens all the same (slot 0, no car).
TEST_F(GameLoaderTest, InARoomBadSlotsAndCarIndicesStillOpenThePlay) {
    // The first three fields are the input, with owns giving the player one car or none. The rest
    // is the expected result; a null in warnings means that no message is expected there.
    struct Case {
        int slot;
        int car;
        bool owns;
        const char* warnings[2];
        float x;  // where the character stands
        bool carCreated;
    };
    // With two points, slot 1 is valid and gives x = 5, while 5 and -1 fall back to point 0 at x =
    // -5. Car index 0 is good with one owned car but already outside an empty list, so the third
    // case logs both warnings.
    const Case cases[] = {
        {1, 0, true, {nullptr, nullptr}, 5.0f, true},
        {5,
         0,
         true,
         {"[GameLoader]: SpawnPointIndex 5 is outside the 2 spawn points, using spawn point 0.", nullptr},
         -5.0f,
         true},
        {-1,
         0,
         false,
         {"[GameLoader]: SpawnPointIndex -1 is outside the 2 spawn points, using spawn point 0.",
          "[GameLoader]: Selected car index 0 is outside the 0 owned cars, no car is created."},
         -5.0f,
         false},
        {0,
         3,
         true,
         {"[GameLoader]: Selected car index 3 is outside the 1 owned cars, no car is created.", nullptr},
         -5.0f,
         false},
    };
    for (const Case& c : cases) {
        // Gives 10, 50, -10 and 3, a different number for each case.
        SCOPED_TRACE(c.slot * 10 + c.car);
        // The cases share one set of player data. Without this the car added by an earlier case
        // would still be owned in the third, which needs none.
        PlayerDataManager::Data->Cars.CarsList.clear();
        if (c.owns)
            PlayerDataManager::Data->Cars.CarsList.push_back(
                {"car_01", ZQ::CarCustomization::CarCustomData::GetDefaultData("car_01")});
        GameLoader::SpawnPointIndex = c.slot;
        ZQ::Lumen::MultiplayerScreen::SelectedCarIndex = c.car;
        for (const char* w : c.warnings)
            if (w) ExpectLog(LogType::Warning, w);
        EnterRoom();
        Load();
        Step();
        // The log carries the slot as it was given, so 5 and -1 appear here and not the 0 used
        // instead. The two spaces before the equals sign are part of the matched text.
        EXPECT_TRUE(log.Contains("SpawnPointIndex  = " + std::to_string(c.slot)));
        EXPECT_TRUE(NetworkClient::IsMessageQueueRunning());
        GameObject* character = GameObject::Find("Vozudi(Clone)");
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->transform()->position().x, c.x);
        // Entry 0 is the look as JSON and entry 1 the player's name. The size is asserted first
        // because both are indexed without a check.
        const NetData& data = character->GetComponent<NetworkView>()->InstantiationData;
        ASSERT_EQ(data.size(), 2u);
        // Searching backwards from position 0 can match only at the start, so this is a "begins
        // with" test.
        EXPECT_EQ(std::get<std::string>(data[0]).rfind("{\"Outfit\":", 0), 0u) << std::get<std::string>(data[0]);
        const std::string name = std::get<std::string>(data[1]);
        ASSERT_EQ(name.rfind("Player", 0), 0u) << name;
        // Skips the six letters of "Player", so "Player42" gives 42. The assertion above keeps
        // other names away from stoi, which throws on text that is not a number.
        const int number = std::stoi(name.substr(6));
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 567);
        GameObject* car = GameObject::Find("Car-01(Clone)");
        EXPECT_EQ(car != nullptr, c.carCreated);
        if (car) {
            const NetData& look = car->GetComponent<NetworkView>()->InstantiationData;
            EXPECT_EQ(std::get<std::string>(look.at(0)).rfind("{\"CarId\":", 0), 0u);
        }
        EXPECT_FALSE(Shown("Main"));
        EXPECT_TRUE(ZQ::BackManager::Instance()->CanBack());
        // Undoes EnterRoom, so the next case can create its room from the same starting state.
        NetworkClient::LeaveRoom();
        NetworkClient::set_OfflineMode(false);
    }
}

// A display name is used as it is, in place of "Player" and a number. No frame is stepped after
// Load, so the character must already exist when loading ends. The player owns no car here, hence
// the expected warning.
TEST_F(GameLoaderTest, InARoomTheNameIsTheDisplayName) {
    PlayerDataManager::Data->Profile.DisplayName = "Salem";
    ExpectLog(LogType::Warning, "[GameLoader]: Selected car index 0 is outside the 0 owned cars, no car is created.");
    EnterRoom();
    Load();
    const NetData& data = GameObject::Find("Vozudi(Clone)")->GetComponent<NetworkView>()->InstantiationData;
    EXPECT_EQ(std::get<std::string>(data.at(1)), "Salem");
}

// The story start creates no character: it hides the loading screens, turns the screen black,
// hides free play and starts the first cutscene after three frames, then lifts the black.
TEST_F(GameLoaderTest, TheStoryStartsTheFirstCutsceneAndCreatesNoCharacter) {
    GameLoader::StartWithCinematics = true;
    ZQ::BackManager::SetCanBack(false);
    Load();
    // With no character to follow, the map is given the placeholder as its target.
    EXPECT_EQ(map->Target.get(), placeholder);
    EXPECT_FALSE(Shown("Main"));
    EXPECT_TRUE(ZQ::Common::BlackFade::Instance()->IsBlackOn());
    // Two frames are still too early; the third, stepped below, brings the cutscene and hides the
    // HUD together.
    Step(2);
    EXPECT_EQ(GameObject::Find("Cutscene(Clone)"), nullptr);
    EXPECT_EQ(hud->alpha(), 1.0f);
    Step();
    EXPECT_NE(GameObject::Find("Cutscene(Clone)"), nullptr);
    EXPECT_EQ(hud->alpha(), 0.0f);
    StepSeconds(1.0f);
    EXPECT_FALSE(ZQ::Common::BlackFade::Instance()->IsBlackOn());
    EXPECT_EQ(GameObject::Find("Vozudi(Clone)"), nullptr);
    // Unlike the other starts, this one leaves going back as it was set before the load.
    EXPECT_FALSE(ZQ::BackManager::Instance()->CanBack());
}

}  // namespace
