#include "scenes/PoliceTemplates.h"

#include <array>
#include <string>

#include "city/CrimeManager.h"
#include "city/CrimeStarsUI.h"
#include "city/NpcHealth.h"
#include "city/PlayerBehaviour.h"
#include "city/PoliceCarSpawner.h"
#include "city/PoliceMeter.h"
#include "city/PoliceOfficerAI.h"
#include "city/VDM_RacerAI.h"
#include "core/contracts/GameLoaderState.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/packages/vehicle/VDM_AIWaypointsContainer.h"
#include "platform/packages/vehicle/VDM_CarController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "player/car/CarController.h"
#include "player/car/CarDamageHandler.h"
#include "story/Respawn.h"
#include "story/SceneRefs.h"

using namespace engine;
using namespace Tolvek::PoliceSystem;

namespace ZQ::Scenes {
namespace {

GameObject* Child(GameObject* parent, const std::string& name, Vector3 localPosition = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->set_localPosition(localPosition);
    return go;
}

// A character on foot with a pistol: capsule, navigation agent over the walkable areas, animator,
// health and the officer's logic.
GameObject* BuildOfficer(const char* name, NpcType kind) {
    GameObject* go = GameObject::Create(name);
    go->set_tag(kind == NpcType::Police ? "Police" : "GangMember");
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->set_height(1.8f);
    capsule->set_radius(0.3f);
    capsule->set_center({0.0f, 0.9f, 0.0f});
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->set_radius(0.4f);
    agent->set_speed(4.0f);
    agent->set_acceleration(12.0f);
    agent->set_height(1.8f);
    go->AddComponent<Animator>();
    auto* health = go->AddComponent<NpcHealth>();
    health->npcType = kind;
    health->MaxArmor = 0;
    auto* officer = go->AddComponent<PoliceOfficerAI>();
    officer->NpcBehavior = kind;
    // A police car stops up to 5 m + 0.75 m per km/h short of the player: its officer chases from
    // as far.
    officer->ChaseDistance = 60.0f;
    officer->SightDistance = 60.0f;
    officer->GunBarrel = Child(go, "GunBarrel", {0.2f, 1.4f, 0.5f})->transform();
    // The shot sounds from the gun, once each time it fires.
    officer->AttackSound = officer->GunBarrel->gameObject()->AddComponent<AudioSource>();
    officer->AttackSound->playOnAwake = false;
    officer->AttackSound->set_spatialBlend(1.0f);
    officer->AttackSound->set_clip(Resources::Load<AudioClip>("Weapons/Shot-Light"));
    officer->AimTarget = Child(go, "AimTarget", {0.0f, 1.4f, 5.0f})->transform();
    return go;
}

struct CarBody {
    GameObject* root;
    VDM_CarController* script;
};

// A saloon body that an AI drives: rigid body, solid body box, four wheels and the car script.
// Its origin lies kPivot above the ground between the axles, where the driver's obstacle rays
// start, above the kerbs; set on a spawn point (on the ground) it settles up on its springs.
constexpr float kPivot = 0.35f;
CarBody BuildAICar(const char* name, float mass, float torque, float maxSpeed) {
    GameObject* car = GameObject::Create(name);
    car->set_tag("Car");
    auto* body = car->AddComponent<Rigidbody>();
    body->set_mass(mass);
    body->set_angularDrag(0.05f);
    Child(car, "Body", {0, 0.75f - kPivot, 0})->AddComponent<BoxCollider>()->set_size({1.8f, 0.8f, 4.5f});
    const float wheelY = 0.43f - kPivot;
    const std::array<Vector3, 4> spots{
        {{-0.78f, wheelY, 1.35f}, {0.78f, wheelY, 1.35f}, {-0.78f, wheelY, -1.35f}, {0.78f, wheelY, -1.35f}}};
    std::array<WheelCollider*, 4> wheels{};
    for (size_t i = 0; i < 4; ++i) {
        wheels[i] = Child(car, "Wheel-" + std::to_string(i))->AddComponent<WheelCollider>();
        wheels[i]->transform()->set_localPosition(spots[i]);
        wheels[i]->set_radius(0.33f);
        wheels[i]->set_suspensionDistance(0.3f);
        wheels[i]->set_suspensionSpring({mass * 37.0f, mass * 3.3f, 0.5f});
    }
    auto* script = car->AddComponent<VDM_CarController>();
    script->FrontLeftWheelCollider = wheels[0];
    script->FrontRightWheelCollider = wheels[1];
    script->RearLeftWheelCollider = wheels[2];
    script->RearRightWheelCollider = wheels[3];
    script->maxEngineTorque = torque;
    script->maxspeed = maxSpeed;
    return {car, script};
}

GameObject* BuildPoliceCar(const char* name, CopCarModel model, float mass, float torque) {
    CarBody car = BuildAICar(name, mass, torque, 180.0f);
    GameObject* damage = Child(car.root, "Damage", {0, 0.9f - kPivot, 1.5f});
    damage->AddComponent<::CarDamageHandler>()->carBehavior = CarBehavior::Police;
    auto* driver = car.root->AddComponent<PoliceChaser>();
    driver->_AIType = VDM_AICarController::AIType::ChaseTarget;
    driver->CarModel = model;
    driver->ArrestCounterMax = 3.0f;
    // The brake-zone detector reaches just past the body: a larger one would feel a corner's zone
    // from far down the street.
    driver->detectorRadius = 4.0f;
    // The district's corners are tight and its edges open: full gas up to 36 km/h, none at 40.
    driver->limitSpeed = true;
    driver->maximumSpeed = 40.0f;
    driver->InteriorCharacter = Child(car.root, "Interior-Officer", {-0.38f, 0.55f - kPivot, -0.1f});
    driver->GetOutPosition = Child(car.root, "Get-Out-Position", {-1.7f, -kPivot, 0})->transform();
    driver->PoliceOfficerPrefab = Resources::Load<GameObject>(kPoliceOfficer);
    return car.root;
}

Image* ImageAt(Transform* root, const std::string& path) {
    Transform* found = root->Find(path);
    if (!found) Debug::LogError("Gameplay HUD: 'Police-HUD/" + path + "' is missing from its layout.");
    return found ? found->gameObject()->GetComponent<Image>() : nullptr;
}

// The stars and the two police bars of the HUD's layout; without them the police chase has no
// displays.
PoliceMeter* WirePoliceHud() {
    GameObject* found = GameObject::Find("Gameplay HUD/Police-HUD");
    Transform* root = found ? found->transform() : nullptr;
    if (!root) {
        Debug::LogError("Gameplay HUD: 'Police-HUD' is missing from its layout.");
        return nullptr;
    }
    Image* starsImage = ImageAt(root, "Crime-Stars");
    if (starsImage) {
        auto* stars = starsImage->gameObject()->AddComponent<CrimeStarsUI>();
        stars->FillImage = starsImage;
        stars->UIWarningEffect = ImageAt(root, "Police-Warning");
        for (int i = 1; i <= stars->MaxStars; ++i)
            if (Image* star = ImageAt(root, "Crime-Stars/Star" + std::to_string(i))) stars->Stars.emplace_back(star->transform());
    }
    Image* back = ImageAt(root, "Police-Meter");
    if (!back) return nullptr;
    auto* meter = back->gameObject()->AddComponent<PoliceMeter>();
    meter->imgPoliceMeter = ImageAt(root, "Police-Meter/PoliceBar");
    meter->imgBusterMeter = ImageAt(root, "Police-Meter/BustedBar");
    for (Image* bar : {meter->imgPoliceMeter.get(), meter->imgBusterMeter.get()})
        if (bar) bar->set_fillAmount(0.0f);
    if (meter->imgBusterMeter) meter->outLineBusted = meter->imgBusterMeter->gameObject()->AddComponent<Outline>();
    return meter;
}

void BuildPoliceCarPool(GameObject* city) {
    auto* spawner = GameObject::Create("PoliceCarSpawner")->AddComponent<PoliceCarSpawner>();
    spawner->MaxPooledCars = 4;
    spawner->PoliceCarsContainer = GameObject::Create("PoliceCars")->transform();
    for (const char* path : {kPoliceCaprice, kPoliceCruiser})
        if (GameObject* car = Resources::Load<GameObject>(path)) spawner->PoliceCarPrefabs.emplace_back(car->GetComponent<PoliceChaser>());
    if (Transform* points = city ? city->transform()->Find("PoliceSpawnPoints") : nullptr)
        for (int i = 0; i < points->childCount(); ++i) spawner->SpawnPoints.emplace_back(points->GetChild(i));
}

// One racer at the start of the district's closed route, facing its second waypoint; in the story
// it waits hidden until the story's race shows it.
void BuildRacer(GameObject* city) {
    Transform* route = city ? city->transform()->Find("RaceRoute") : nullptr;
    auto* container = route ? route->gameObject()->GetComponent<VDM_AIWaypointsContainer>() : nullptr;
    if (!container || container->Count() < 2) return;
    const Vector3 start = container->waypoints[0]->position();
    const Vector3 next = container->waypoints[1]->position();
    GameObject* car = Resources::Load<GameObject>(kRacerCar);
    if (!car) return;
    GameObject* racer = Object::Instantiate(car, start + Vector3{0, 0.5f, 0}, Quaternion::LookRotation(next - start));
    racer->GetComponent<VDM_RacerAI>()->waypointsContainer = container;
    if (GameLoaderState::StartWithCinematics) racer->SetActive(false);
}

}  // namespace

void RegisterPoliceTemplates() {
    Resources::RegisterTemplate(kPoliceOfficer, [] { return BuildOfficer("Police-Officer", NpcType::Police); });
    Resources::RegisterTemplate(kGangMember, [] { return BuildOfficer("Gang-Member", NpcType::GangMember); });
    Resources::RegisterTemplate(kPoliceCaprice, [] {
        return BuildPoliceCar("Police-Car-Caprice", CopCarModel::ChavroletCaprice, 1700.0f, 330.0f);
    });
    Resources::RegisterTemplate(kPoliceCruiser, [] {
        return BuildPoliceCar("Police-Car-FJ-Cruiser", CopCarModel::ToyotaFJCruiser, 2000.0f, 380.0f);
    });
    Resources::RegisterTemplate(kRacerCar, [] {
        CarBody car = BuildAICar("Racer-Car", 1300.0f, 260.0f, 200.0f);
        // Held under 50 km/h: the ring road's corners lie close to the edge of the district.
        auto* racer = car.root->AddComponent<VDM_RacerAI>();
        racer->limitSpeed = true;
        racer->maximumSpeed = 35.0f;
        racer->nextWaypointPassRadius = 10;
        racer->RayCastsOffset = {0.0f, 0.25f, 0.0f};  // at the height of other cars' bodies
        return car.root;
    });
}

void BuildPolice(GameObject* district) {
    GameObject* city = nullptr;
    if (Transform* found = district ? district->transform()->Find("City") : nullptr) city = found->gameObject();
    PoliceMeter* meter = WirePoliceHud();
    auto* manager = GameObject::Create("CrimeManager")->AddComponent<CrimeManager>();
    manager->ApplyTables();
    manager->distanceToCoolDown = 35.0f;
    manager->PoliceMeterScript = meter;
    if (auto* refs = Object::FindObjectOfType<SceneRefs>()) refs->CrimeManager = manager;
    GameObject::Create("PlayerBehaviour")->AddComponent<PlayerBehaviour>();
    BuildPoliceCarPool(city);
    GameObject::Create("Respawn")->AddComponent<Respawn>();
    BuildRacer(city);
}

}  // namespace ZQ::Scenes
