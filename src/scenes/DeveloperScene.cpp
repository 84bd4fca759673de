/*
 * Builds a test world from a layout: a player character with its follow camera, a movable test
 * object, standing street cars and a car-swap tool, with the testing panel laid over them. The
 * scene manager is given the builder under the scene's name, and the panel builder can also be
 * called alone by another scene. Cameras are made before the character that the first one follows,
 * and both before the swap tool and panel that refer to them. Places come from named layout
 * markers, and a missing marker is logged and costs just the part that needs it.
 */
#include "scenes/DeveloperScene.h"

#include <string>
#include <string_view>

#include "core/devtools/GRS.h"
#include "core/devtools/SimpleCharacterMovement.h"
#include "core/devtools/SwitchCar.h"
#include "core/devtools/TestingPanel.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/packages/character/ControlAimCanvas.h"
#include "platform/packages/character/ThirdPersonCamera.h"
#include "platform/packages/crowd/StreetCarDriver.h"
#include "platform/packages/vehicle/VDM_Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "player/GameLoader.h"
#include "scenes/WorldLayout.h"

namespace ZQ::Scenes {
namespace {
using engine::GameObject;

// A null root is treated like a missing child: it is logged and null comes back, so callers test
// just the result.
GameObject* Object(GameObject* root, std::string_view path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    if (!t) engine::Debug::LogError("Developer scene: '" + std::string(path) + "' is missing from its layout.");
    return t ? t->gameObject() : nullptr;
}

// Null can mean two things: the object is missing, which Object has logged, or it is there without
// a T, which is not logged.
template <class T> T* At(GameObject* root, std::string_view path) {
    GameObject* object = Object(root, path);
    return object ? object->GetComponent<T>() : nullptr;
}

// The cars the panel summons and the one the street car is swapped for.
constexpr const char* kSummonedCars[] = {"Cars/Car-01", "Cars/Car-02", "Cars/Car-03"};
constexpr const char* kDrivableCar = "Cars/Car-02";

// A crowd street car: its driver on the car object, its body a child, so a ray meets the body.
GameObject* StreetCar(GameObject* point) {
    GameObject* car = GameObject::Create("StreetCar");
    car->transform()->set_position(point->transform()->position());
    car->transform()->set_rotation(point->transform()->rotation());
    car->AddComponent<engine::StreetCarDriver>()->cruiseSpeed = 0.0f;
    GameObject* body = GameObject::Create("Body");
    // Passing false keeps the body's local pose, so it moves onto the car instead of staying where
    // it was created in the world.
    body->transform()->SetParent(car->transform(), false);
    body->transform()->set_localPosition({0.0f, 0.75f, 0.0f});
    // The box is 1.5 high and centred 0.75 up, so it reaches from 0 to 1.5 above the marker and
    // stands on its ground level.
    body->AddComponent<engine::BoxCollider>()->set_size({1.9f, 1.5f, 4.4f});
    return car;
}

// The active state is set before the components are added, so a rig made with false gets its
// camera and Rig while already inactive.
template <class Rig> Rig* CameraRig(const char* name, bool active) {
    GameObject* rig = GameObject::Create(name);
    rig->SetActive(active);
    rig->AddComponent<engine::Camera>();
    return rig->AddComponent<Rig>();
}

void BuildDeveloper() {
    // Opened straight from the command line, the scene may come before anything loaded the profile.
    if (!PlayerDataManager::Data) PlayerDataManager::LoadData();
    GameObject* place = WorldLayout::Load("Layouts/Developer");

    auto* characterCamera = CameraRig<engine::character::ThirdPersonCamera>("CharacterCamera", true);
    characterCamera->gameObject()->set_tag("MainCamera");
    characterCamera->CameraStateList = {engine::character::ThirdPersonCameraState{.Name = "Default", .lookPoints = {}}};
    GameObject::Create("AimCanvas")->AddComponent<engine::character::ControlAimCanvas>();
    // Starts inactive, leaving the character's camera as the one in use; the swap tool below
    // receives both objects.
    auto* carCamera = CameraRig<engine::VDM_Camera>("CarCamera", false);

    // Stays null when the marker or the template is missing. The camera then gets no target and
    // the swap tool a null Character, but the rest of the scene is still built.
    GameObject* character = nullptr;
    if (GameObject* point = Object(place, "PlayerPoint"))
        if (GameObject* player = engine::Resources::Load<GameObject>(GameLoader::VozudiResource))
            character =
                engine::Object::Instantiate(player, point->transform()->position(), point->transform()->rotation());
    if (character) characterCamera->mainTarget = character->transform();

    // The test object: moved by W/S and turned by A/D; it carries the swap tool's ray.
    GameObject* mover = GameObject::Create("TestObject");
    // Without its marker the object stays where it was created; it is needed anyway as the parent
    // of the ray caster.
    if (GameObject* point = Object(place, "TestObjectPoint"))
        mover->transform()->set_position(point->transform()->position());
    mover->AddComponent<SimpleCharacterMovement>();
    GameObject* rayCaster = GameObject::Create("RayCaster");
    rayCaster->transform()->SetParent(mover->transform(), false);
    // The same 0.75 as the centre of a street car's box, so a level ray from here runs at mid-body
    // height when both stand on the same ground.
    rayCaster->transform()->set_localPosition({0.0f, 0.75f, 0.0f});

    if (GameObject* points = Object(place, "StreetCarPoints"))
        for (int i = 0; i < points->transform()->childCount(); ++i)
            StreetCar(points->transform()->GetChild(i)->gameObject());

    auto* swap = GameObject::Create("SwitchCar")->AddComponent<SwitchCar>();
    swap->RayCaster = rayCaster->transform();
    swap->Character = character;
    swap->CharacterCamera = characterCamera->gameObject();
    swap->CarCamera = carCamera->gameObject();
    // This is the loaded template itself, not a copy placed in the scene.
    swap->vdmCar = engine::Resources::Load<GameObject>(kDrivableCar);

    BuildTestingPanel(characterCamera->gameObject());
}
}  // namespace

void BuildTestingPanel(GameObject* effectCamera) {
    GameObject* root = engine::UiLayout::Load("Layouts/Testing-Panel");
    if (!root) return;
    root->SetActive(false);  // wired before the panel starts
    auto* panel = root->AddComponent<TestingPanel>();
    // The effect sits on the camera's object and starts disabled. With a null camera the panel's
    // GRS field is left as it was.
    if (effectCamera) {
        panel->GRS = effectCamera->AddComponent<GRS>();
        panel->GRS->set_enabled(false);
    }
    panel->PanelContainer = Object(root, "PanelContainer");
    panel->OpenButton = At<engine::Button>(root, "OpenButton");
    panel->BackButton = At<engine::Button>(root, "PanelContainer/BackButton");
    panel->CashIncrementInput = At<engine::InputField>(root, "PanelContainer/CashIncrementInput");
    panel->CashIncrementButton = At<engine::Button>(root, "PanelContainer/CashIncrementButton");
    panel->CoinsIncrementInput = At<engine::InputField>(root, "PanelContainer/CoinsIncrementInput");
    panel->CoinsIncrementButton = At<engine::Button>(root, "PanelContainer/CoinsIncrementButton");
    panel->CarSummonButton = At<engine::Button>(root, "PanelContainer/CarSummonButton");
    // The dropdown is added here, not taken from the layout, and its caption is looked up relative
    // to the list: "Label" is a child of CarDropdown.
    if (GameObject* list = Object(root, "PanelContainer/CarDropdown")) {
        panel->CarDropdown = list->AddComponent<engine::Dropdown>();
        panel->CarDropdown->set_captionText(At<engine::Text>(list, "Label"));
    }
    // One entry is added for each name, even if a load returns null, so an index in Cars matches
    // the index in kSummonedCars.
    for (const char* car : kSummonedCars) panel->Cars.emplace_back(engine::Resources::Load<GameObject>(car));
    root->SetActive(true);
}

void RegisterDeveloperScene() { engine::SceneManager::AddScene("Developer", BuildDeveloper); }

}  // namespace ZQ::Scenes
