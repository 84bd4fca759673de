#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/localization/Translator.h"
#include "core/navigation/BackManager.h"
#include "core/screens/BlackFade.h"
#include "core/screens/Popups.h"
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
#include "player/extras/vBreakableObject.h"
#include "player/hud/MainUI.h"
#include "player/hud/WeaponSwitcherUI.h"
#include "platform/tween/TweenManager.h"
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
        {"Ramp", 12},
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

// Each floor plays its own surface's steps on the character's own source, a footstep at a time.
TEST_F(GameplaySceneTest, EveryFloorOfTheDistrictPlaysItsSurfacesSteps) {
    Load();
    auto* character = ZQ::CharacterController::CharacterController::LocalPlayerCharacter.get();
    ASSERT_NE(character, nullptr);
    ASSERT_TRUE(character->SfxSource);
    StepSeconds(1.0f);
    struct Case {
        Vector3 at;
        const char* clips;  // the surface's clip names share this start
    };
    const Case cases[] = {
        {{0.0f, 0.1f, -20.0f}, "Asphalt-"},
        {{-5.5f, 0.2f, -22.0f}, "Pavement-"},
        {{-8.0f, 0.0f, -24.0f}, "Grass-"},
        {{-8.0f, 0.1f, -16.0f}, "Tiles-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clips);
        character->transform()->set_position(c.at);
        StepSeconds(0.5f);
        const AudioClip* clip = character->SfxSource->clip();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name().rfind(c.clips, 0), 0u) << clip->name();
        EXPECT_FLOAT_EQ(character->SfxSource->volume(), 0.3f);
    }
}

// Inside the arcade the character camera comes closer ("In-Door"); outside it follows the
// character's situation again.
TEST_F(GameplaySceneTest, TheArcadeIsAnIndoorZoneForTheCharacterCamera) {
    Load();
    auto* character = ZQ::CharacterController::CharacterController::LocalPlayerCharacter.get();
    ASSERT_NE(character, nullptr);
    StepSeconds(1.0f);
    const auto* camera = MainUI::Instance()->CharacterCamera.get();
    EXPECT_EQ(camera->currentStateName(), "Default");
    character->transform()->set_position({-8.0f, 0.1f, -16.0f});
    StepSeconds(0.5f);
    EXPECT_EQ(camera->currentStateName(), "In-Door");
    character->transform()->set_position({-8.0f, 0.0f, -24.0f});
    StepSeconds(0.5f);
    EXPECT_EQ(camera->currentStateName(), "Default");
}

// A crate hit twice in one frame breaks once: the pieces are left in the street, the crate goes.
TEST_F(GameplaySceneTest, ACrateBreaksOnceIntoItsPieces) {
    Load();
    GameObject* crate = At("Extras/Breakables/Crate-0");
    ASSERT_NE(crate, nullptr);
    auto* breakable = crate->GetComponent<vBreakableObject>();
    ASSERT_NE(breakable, nullptr);
    int broken = 0;
    breakable->OnBroken.AddListener([&broken] { ++broken; });
    Step();
    breakable->TakeDamage(engine::character::Damage{});
    breakable->TakeDamage(engine::character::Damage{});
    Step(2);
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(GameObject::Find("District/Extras/Breakables/Crate-0"), nullptr);
    GameObject* pieces = GameObject::Find("Broken");
    ASSERT_NE(pieces, nullptr);
    EXPECT_TRUE(pieces->activeInHierarchy());
    EXPECT_EQ(pieces->transform()->parent(), nullptr);
}

// Back asks before leaving for the menu; No keeps the question for the next press, Yes leaves.
TEST_F(GameplaySceneTest, BackAsksBeforeLeavingForTheMenu) {
    Load();
    Popups* popups = Popups::Instance();
    ASSERT_NE(popups, nullptr);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(ZQ::BackManager::PerformBack());
        ASSERT_TRUE(popups->UIContainer->activeSelf());
        EXPECT_EQ(popups->Title->text(), Translator::Get("QuitGame!"));
        EXPECT_EQ(popups->Message->text(), Translator::Get("QuitGameQuestion"));
        popups->CancelBttn->onClick.Invoke();
        Step();
        EXPECT_FALSE(popups->UIContainer->activeSelf());
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Gameplay");
    }
    ExpectLog(LogType::Warning, "[LoadingScreen]::ShowLoading(): no loading screen in the scene.");
    ASSERT_TRUE(ZQ::BackManager::PerformBack());
    popups->OkBttn->onClick.Invoke();
    Step(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main-Menu");
    EXPECT_TRUE(ZQ::Common::BlackFade::FadeOutOnSceneLoad);
}

// The developer's testing panel is in the gameplay scene only when the build asks for it.
TEST_F(GameplaySceneTest, TheTestingPanelFollowsTheBuildOption) {
    Load();
    EXPECT_EQ(GameObject::Find("Testing Panel Canvas") != nullptr, static_cast<bool>(GAME_TESTING_PANEL));
}

class WeaponSwitcherTest : public GameplaySceneTest {
protected:
    WeaponSwitcherUI* switcher = nullptr;
    // Owns the pistol twice over (the profile path does not look for repeats) and the rifle.
    void SetUp() override {
        GameplaySceneTest::SetUp();
        PlayerDataManager::Data->Weapons = {{"weapon_pistol", 2, 24, WeaponType::Pistol},
                                            {"weapon_rifle", 3, 60, WeaponType::AssaultRifle},
                                            {"weapon_pistol", 2, 24, WeaponType::Pistol}};
        Load();
        Step(6);  // the switcher fills itself five frames after it starts
        switcher = WeaponSwitcherUI::Instance();
        ASSERT_NE(switcher, nullptr);
    }
    WeaponSlot& Slot(WeaponType type) {
        for (WeaponSlot& slot : switcher->WeaponSlots)
            if (slot.WeaponType == type) return slot;
        throw std::logic_error("no slot");
    }
    void Pick(WeaponType type) {
        Slot(type).SelectButton->onClick.Invoke();
        StepSeconds(1.0f);  // the equip delay
    }
    static int Held() { return ZQ::CharacterController::CharacterController::LocalPlayerCharacter->CurrentWeaponId; }
    std::string Count() const { return switcher->SlotWeaponsCountTxt->text(); }
    bool Indicated(WeaponType type) { return Slot(type).SelectionIndicator->activeSelf(); }
};

TEST_F(WeaponSwitcherTest, SlotsFillFromTheProfileAndEquipTheirWeapons) {
    EXPECT_EQ(Slot(WeaponType::Pistol).WeaponIds, (std::vector<int>{2, 2}));
    EXPECT_EQ(Slot(WeaponType::AssaultRifle).WeaponIds, std::vector<int>{3});
    // Empty slots are hidden, but the fists' slot may be empty.
    EXPECT_FALSE(Slot(WeaponType::Shotgun).SelectButton->gameObject()->activeSelf());
    EXPECT_TRUE(Slot(WeaponType::Melee).SelectButton->gameObject()->activeSelf());

    Pick(WeaponType::Pistol);
    EXPECT_EQ(Held(), 2);
    EXPECT_EQ(Count(), "1/2");
    EXPECT_EQ(switcher->SlotTitleTxt->text(), Translator::Get("Slot-Pistol"));
    EXPECT_TRUE(switcher->SubSwitcherHolder->activeSelf());
    EXPECT_TRUE(switcher->AmmoHolder->activeSelf());
    EXPECT_TRUE(MainUI::Instance()->ShooterBttns->activeSelf());
    for (const char* expected : {"2/2", "1/2"}) {
        switcher->NextBttn->onClick.Invoke();
        EXPECT_EQ(Count(), expected);
    }
    switcher->PreviousBttn->onClick.Invoke();
    EXPECT_EQ(Count(), "2/2");

    // Another slot starts every slot again at its first weapon.
    Pick(WeaponType::AssaultRifle);
    EXPECT_EQ(Held(), 3);
    EXPECT_EQ(Count(), "1/1");
    EXPECT_FALSE(switcher->SubSwitcherHolder->activeSelf());
    EXPECT_EQ(Slot(WeaponType::Pistol).CurrentWeaponIndex, 0);
    EXPECT_FALSE(Indicated(WeaponType::Pistol));

    // The empty fists' slot equips nothing and turns the fire buttons into the punch.
    Pick(WeaponType::Melee);
    EXPECT_EQ(Held(), 3);
    EXPECT_EQ(Count(), "1/0");
    EXPECT_FALSE(MainUI::Instance()->ShooterBttns->activeSelf());
    for (const WeaponSlot& slot : switcher->WeaponSlots)
        EXPECT_EQ(slot.SelectionIndicator->activeSelf(), slot.WeaponType == WeaponType::Melee);
}

// The shop's and pickups' path adds a weapon once; a reset goes back to the first slot.
TEST_F(WeaponSwitcherTest, ShopWeaponsAreAddedOnceAndAResetReturnsToTheFirstSlot) {
    Pick(WeaponType::AssaultRifle);
    switcher->AddWeapon(WeaponData{"weapon_rifle", 3, 60, WeaponType::AssaultRifle}, WeaponType::AssaultRifle, true);
    EXPECT_EQ(Slot(WeaponType::AssaultRifle).WeaponIds, std::vector<int>{3});
    switcher->AddWeapon(WeaponData{"weapon_shotgun", 5, 12, WeaponType::Shotgun}, WeaponType::Shotgun, true);
    EXPECT_EQ(Slot(WeaponType::Shotgun).WeaponIds, std::vector<int>{5});
    EXPECT_TRUE(Slot(WeaponType::Shotgun).SelectButton->gameObject()->activeSelf());
    MainUI::Instance()->RestWeaponSwitcherUI();
    EXPECT_EQ(switcher->selectedSlot, 0);
    EXPECT_EQ(switcher->SlotTitleTxt->text(), Translator::Get("Slot-Melee"));
}

// Opening and closing animate only the switcher's own parts: other tweens in the game run on.
TEST_F(WeaponSwitcherTest, OpeningAndClosingLeaveOtherTweensRunning) {
    float other = 0.0f;
    auto elsewhere = TweenManager::To<float>([&other] { return other; }, [&other](float v) { other = v; }, 1.0f, 2.0f);
    switcher->SwitcherBttn->onClick.Invoke();
    StepSeconds(0.3f);
    EXPECT_TRUE(switcher->SwitcherRootRect->gameObject()->activeSelf());
    EXPECT_EQ(switcher->SwitcherRootRect->localScale(), Vector3::one());
    EXPECT_FLOAT_EQ(switcher->SwitcherRootCanvasGroup->alpha(), 1.0f);
    EXPECT_NEAR(switcher->BackBackImg->color().a, 0.8f, 1e-4f);
    switcher->BackBackBttn->onClick.Invoke();
    StepSeconds(0.3f);
    EXPECT_FALSE(switcher->SwitcherRootRect->gameObject()->activeSelf());
    EXPECT_FALSE(switcher->BackBackBttn->gameObject()->activeSelf());
    EXPECT_TRUE(elsewhere->IsActive());
    EXPECT_GT(other, 0.2f);
}

// With no local character a weapon cannot be placed: it is logged and left out.
TEST_F(WeaponSwitcherTest, AWeaponAddedWithNoLocalCharacterIsLoggedAndLeftOut) {
    Object::Destroy(ZQ::CharacterController::CharacterController::LocalPlayerCharacter->gameObject());
    Step();
    ExpectLog(LogType::Warning, "WeaponSwitcherUI: weapon 5 is not added: there is no local character.");
    switcher->AddWeapon(WeaponData{"weapon_shotgun", 5, 12, WeaponType::Shotgun}, true);
    EXPECT_TRUE(Slot(WeaponType::Shotgun).WeaponIds.empty());
}

}  // namespace
