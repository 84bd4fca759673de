/*
 * Drives three developer tools through simulated keys, button clicks and frames: a movable test
 * object, a panel that adds money and summons cars, and a switch between walking and driving a
 * street car. Each test builds the objects its tool needs, then runs a frame before judging the
 * result. The profile lives in an in-memory store opened for each test. The local character and
 * the player's car are static state through which a test tells the panel where to summon.
 */
#include "core/contracts/ILocalCharacter.h"
#include "core/contracts/LocalPlayerCarState.h"
#include "core/devtools/SimpleCharacterMovement.h"
#include "core/devtools/SwitchCar.h"
#include "core/devtools/TestingPanel.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/packages/crowd/StreetCarDriver.h"
#include "platform/packages/vehicle/VDM_Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/testing/EngineTest.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class FakeCharacter : public engine::MonoBehaviour, public ILocalCharacter {
public:
    // A plain flag lets a test switch between on foot and seated without a real car.
    bool inCar = false;
    bool SeatedInCar() const override { return inCar; }
};

class DevToolsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // The store must be open before LoadData() reads from it. Being in memory, it keeps test
        // money out of a saved profile.
        engine::PlayerPrefs::OpenInMemory();
        PlayerDataManager::LoadData();
    }
    void TearDown() override { engine::PlayerPrefs::Close(); }

    static engine::InputField* Field() { return GameObject::Create("Input")->AddComponent<engine::InputField>(); }
    static engine::Button* Button() { return GameObject::Create("Button")->AddComponent<engine::Button>(); }

    // Fills in the panel's references by hand. Callers run a Step() before using the buttons or
    // the dropdown, so that the panel can set itself up from them.
    TestingPanel* Panel() {
        auto* panel = GameObject::Create("TestingPanel")->AddComponent<TestingPanel>();
        panel->PanelContainer = GameObject::Create("PanelContainer");
        // The container and the effect start switched off, so that opening the panel has a visible
        // result.
        panel->PanelContainer->SetActive(false);
        panel->GRS = GameObject::Create("Effect")->AddComponent<GRS>();
        panel->GRS->set_enabled(false);
        panel->OpenButton = Button();
        panel->BackButton = Button();
        panel->CashIncrementInput = Field();
        panel->CashIncrementButton = Button();
        panel->CoinsIncrementInput = Field();
        panel->CoinsIncrementButton = Button();
        panel->CarSummonButton = Button();
        panel->CarDropdown = GameObject::Create("Cars")->AddComponent<engine::Dropdown>();
        for (const char* name : {"Sedan", "Pickup"}) {
            GameObject* car = GameObject::Create(name);
            car->SetActive(false);
            // The quarter turn shows later whether a summoned car keeps the rotation of the car it
            // was made from.
            car->transform()->set_rotation(engine::Quaternion::Euler({0, 90, 0}));
            panel->Cars.emplace_back(car);
        }
        return panel;
    }
    FakeCharacter* Character(Vector3 at) {
        auto* character = GameObject::Create("Player")->AddComponent<FakeCharacter>();
        character->transform()->set_position(at);
        ILocalCharacter::SetLocal(character);
        return character;
    }
    static void Wall(Vector3 at) {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->set_position(at);
        // The box is 1 thick and centred on the given point, so a wall at z 8 begins at 7.5.
        wall->AddComponent<engine::BoxCollider>()->set_size({20, 10, 1});
    }
};

TEST_F(DevToolsTest, KeysMoveAndTurnTheTestObject) {
    auto* mover = GameObject::Create("Mover")->AddComponent<SimpleCharacterMovement>();
    engine::Input::PressKey(engine::KeyCode::W);
    Step();
    EXPECT_NEAR(mover->transform()->position().z, 5.0f, 1e-4f);
    engine::Input::ReleaseKey(engine::KeyCode::W);
    engine::Input::PressKey(engine::KeyCode::D);
    // A turn of 90 degrees in 18 frames is 5 degrees a frame, after which the object faces along
    // x.
    Step(18);
    EXPECT_NEAR(mover->transform()->eulerAngles().y, 90.0f, 1e-3f);
    engine::Input::ReleaseKey(engine::KeyCode::D);
    engine::Input::PressKey(engine::KeyCode::S);
    Step();
    // Backwards follows the object's own facing: x goes from 0 to -5 and z keeps the 5 from the
    // first move. Movement along world axes would have changed z instead.
    EXPECT_NEAR(mover->transform()->position().x, -5.0f, 1e-4f);
    EXPECT_NEAR(mover->transform()->position().z, 5.0f, 1e-4f);
}

TEST_F(DevToolsTest, PanelOpensAndAddsTypedWholeNumbersToTheProfile) {
    TestingPanel* panel = Panel();
    Step();
    EXPECT_EQ(panel->CarDropdown->options().size(), 2u);
    EXPECT_EQ(panel->CarDropdown->options()[1].text, "Pickup");
    panel->OpenButton->onClick.Invoke();
    EXPECT_TRUE(panel->PanelContainer->activeSelf());
    EXPECT_TRUE(panel->GRS->enabled());
    panel->BackButton->onClick.Invoke();
    EXPECT_FALSE(panel->PanelContainer->activeSelf());
    EXPECT_FALSE(panel->GRS->enabled());

    // Starts at -1, so an event that never came would be noticed.
    int shownCash = -1;
    PlayerDataManager::OnStatsChange += [&shownCash](int, int cash) { shownCash = cash; };
    const int cash = PlayerDataManager::Data->Stats.Cash;
    const int gold = PlayerDataManager::Data->Stats.Gold;
    // Only "100" is a whole number from start to end, so cash must rise by exactly 100. Reading
    // the leading digits of "12x" would make it 112.
    for (const char* text : {"100", "abc", "12x", ""}) {
        panel->CashIncrementInput->set_text(text);
        panel->CashIncrementButton->onClick.Invoke();
    }
    panel->CoinsIncrementInput->set_text("7");
    panel->CoinsIncrementButton->onClick.Invoke();
    EXPECT_EQ(PlayerDataManager::Data->Stats.Cash, cash + 100);
    EXPECT_EQ(PlayerDataManager::Data->Stats.Gold, gold + 7);
    EXPECT_EQ(shownCash, cash + 100);
    // Wiping the value in memory ensures that the amount read after loading comes from the store.
    PlayerDataManager::Data->Stats.Cash = 0;
    PlayerDataManager::LoadData();
    EXPECT_EQ(PlayerDataManager::Data->Stats.Cash, cash + 100);  // saved
}

TEST_F(DevToolsTest, CarsAreSummonedOnlyWhereTheWayIsClear) {
    TestingPanel* panel = Panel();
    FakeCharacter* character = Character({10, 0, 0});
    Step();
    panel->CarDropdown->set_value(1);
    GameObject* onFoot = panel->SummonCar();
    ASSERT_NE(onFoot, nullptr);
    // On foot the car appears 4 ahead of the character, from z 0 to z 4, and keeps its own quarter
    // turn.
    EXPECT_EQ(onFoot->transform()->position(), Vector3(10, 0, 4));
    EXPECT_NEAR(onFoot->transform()->eulerAngles().y, 90.0f, 1e-3f);

    GameObject* car = GameObject::Create("YOU_Car");
    car->transform()->set_position({-20, 0, 0});
    // The car faces along x, so ahead of it is a different direction from ahead of the character.
    car->transform()->set_rotation(engine::Quaternion::Euler({0, 90, 0}));
    LocalPlayerCarState::Car = car->transform();
    character->inCar = true;
    GameObject* driving = panel->SummonCar();
    ASSERT_NE(driving, nullptr);
    // When seated, the place is measured from the car and not from the character: 5 ahead of x -20
    // is -15.
    EXPECT_NEAR(driving->transform()->position().x, -15.0f, 1e-4f);

    character->inCar = false;
    Wall({10, 1, 8});  // 8 m ahead of the character
    Step();
    // The spot at z 4 is itself free and the wall begins at 7.5, so the check must reach beyond
    // the spot where the car would stand.
    EXPECT_EQ(panel->SummonCar(), nullptr);
}

// A street car as the crowd makes them: the driver on the car, the collider on its body below.
GameObject* StreetCar(const char* name, Vector3 at) {
    GameObject* car = GameObject::Create(name);
    car->transform()->set_position(at);
    // With no speed the car stays where it was put, which the position checks rely on.
    car->AddComponent<engine::StreetCarDriver>()->cruiseSpeed = 0.0f;
    GameObject* body = GameObject::Create("Body");
    // The body is placed relative to the car, so its centre is 0.5 above the car's origin, level
    // with the ray caster in the test below.
    body->transform()->SetParent(car->transform(), false);
    body->transform()->set_localPosition({0, 0.5f, 0});
    body->AddComponent<engine::BoxCollider>()->set_size({2, 1, 4});
    return car;
}

TEST_F(DevToolsTest, RAndTSwapStreetCarsForADrivableCarAndBack) {
    // One car lies along z and the other along x, so turning the caster by 0 or 90 degrees chooses
    // between them.
    GameObject* first = StreetCar("StreetCar-0", {0, 0, 10});
    GameObject* second = StreetCar("StreetCar-1", {10, 0, 0});
    auto* swap = GameObject::Create("SwitchCar")->AddComponent<SwitchCar>();
    GameObject* caster = GameObject::Create("RayCaster");
    caster->transform()->set_position({0, 0.5f, 0});
    swap->RayCaster = caster->transform();
    swap->Character = GameObject::Create("Character");
    swap->CharacterCamera = GameObject::Create("CharacterCamera");
    swap->CarCamera = GameObject::Create("CarCamera");
    auto* carCamera = swap->CarCamera->AddComponent<engine::VDM_Camera>();
    // The test begins in the walking state, with the character and its camera on and the car
    // camera off.
    swap->CarCamera->SetActive(false);
    GameObject* drivable = GameObject::Create("Drivable");
    drivable->SetActive(false);
    swap->vdmCar = drivable;
    // A tap takes two frames, one with the key down and one after its release, so that the next
    // tap counts as a new press.
    const auto tap = [this](engine::KeyCode key) {
        engine::Input::PressKey(key);
        Step();
        engine::Input::ReleaseKey(key);
        Step();
    };
    Step();

    // "t" before any swap, and "r" at nothing, change nothing.
    tap(engine::KeyCode::T);
    // Turned by 180 degrees, the caster looks along negative z, where no car stands.
    caster->transform()->set_rotation(engine::Quaternion::Euler({0, 180, 0}));
    tap(engine::KeyCode::R);
    EXPECT_FALSE(swap->driving);
    EXPECT_TRUE(swap->Character->activeSelf());

    struct Round {
        float turn;
        GameObject* car;
    };
    // The second round swaps another car with the same tool, so anything left over from the first
    // would show.
    for (const Round& round : {Round{0, first}, Round{90, second}}) {
        SCOPED_TRACE(round.car->name());
        caster->transform()->set_rotation(engine::Quaternion::Euler({0, round.turn, 0}));
        tap(engine::KeyCode::R);
        ASSERT_TRUE(swap->driving);
        // A Ref turns false once its object is destroyed, which the check after "t" needs; a raw
        // pointer would be left dangling.
        engine::Ref<GameObject> created = swap->CreatedCar();
        ASSERT_TRUE(created);
        // The collider is on the child body, yet the car above it must be the one remembered.
        EXPECT_EQ(swap->npcCar.get(), round.car);
        EXPECT_FALSE(round.car->activeSelf());
        EXPECT_FALSE(round.car->GetComponent<engine::StreetCarDriver>()->enabled());
        // The drivable car takes the place of the body and not of the car's origin: for the first
        // car that is (0, 0.5, 10).
        const Vector3 body = round.car->transform()->position() + Vector3(0, 0.5f, 0);
        EXPECT_EQ(created->transform()->position(), body);
        EXPECT_FALSE(swap->Character->activeSelf());
        EXPECT_FALSE(swap->CharacterCamera->activeSelf());
        EXPECT_TRUE(swap->CarCamera->activeSelf());
        EXPECT_EQ(carCamera->cameraTarget.get(), created->transform());

        // Driven away, then handed back where it stands.
        created->transform()->set_position(body + Vector3(0, 0, 3));
        tap(engine::KeyCode::T);
        EXPECT_FALSE(swap->driving);
        EXPECT_FALSE(created);  // destroyed
        EXPECT_TRUE(swap->Character->activeSelf());
        EXPECT_TRUE(swap->CharacterCamera->activeSelf());
        EXPECT_FALSE(swap->CarCamera->activeSelf());
        // The character gets out 1 to the side, along x, of where the car was left. In the first
        // round the car moved to z 13, so the character stands at (1, 0.5, 13).
        EXPECT_EQ(swap->Character->transform()->position(), body + Vector3(1, 0, 3));
        EXPECT_TRUE(round.car->activeSelf());
        // The street car comes back where the drivable one was left, height included, and not
        // where it was taken: (0, 0.5, 13) in the first round.
        EXPECT_EQ(round.car->transform()->position(), body + Vector3(0, 0, 3));
    }
}

}  // namespace
