/*
 * Fills the free-play city with traffic, pedestrians and crime tracking in two stages.
 * RegisterCityLifeTemplates binds resource paths to factories for traffic cars and pickups;
 * BuildCityLife later loads the cars by those same paths, so it has to come second. It sees to the
 * crime manager, then rounds the lanes and puts cars on them, then builds the pedestrian
 * templates, their pool and one spawning trigger for each quarter. Lanes, paths and parking spots
 * are found by type or by object name, so the district must already stand with its expected names.
 * The pedestrian templates share one shot broadcaster, one walk grid and one holder of flee
 * targets.
 */
#include "scenes/CityLife.h"

#include <array>
#include <cmath>
#include <string>

#include "city/AiNpcOptimizer.h"
#include "city/CityPickups.h"
#include "city/CrimeManager.h"
#include "city/Escape.h"
#include "city/Grid.h"
#include "city/MovePath.h"
#include "city/NPCPathControlPoints.h"
#include "city/NPCPedBase.h"
#include "city/NPCSpawningManager.h"
#include "city/NPCSpawningTrigger.h"
#include "city/NpcHealth.h"
#include "city/NpcRetrive.h"
#include "city/Passersby.h"
#include "city/PeopleWalkPath.h"
#include "city/PlayerBehaviour.h"
#include "city/PlayerCriminalHistory.h"
#include "city/PlayerPedsSpawner.h"
#include "city/RandomCharacterGenerator.h"
#include "city/RandomTargetPicker.h"
#include "city/SpawnPoint.h"
#include "city/Unit.h"
#include "city/traffic/TrafficCar.h"
#include "city/traffic/TrafficSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/packages/traffic/WaypointContainer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/car/CarController.h"
#include "player/car/CarDamageHandler.h"
#include "player/car/PlayerCars.h"
#include "scenes/CityContent.h"
#include "scenes/Paint.h"

namespace ZQ::Scenes {
namespace {
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr int kIgnoreRaycast = 2;
constexpr const char* kEngineClip = "Cars/Engine-Idle";
constexpr const char* kDeathClip = "Voices/Death";

// Parents without keeping the world position, so localPosition counts from the parent wherever
// that stands.
GameObject* Child(GameObject* parent, const std::string& name, Vector3 localPosition = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->set_localPosition(localPosition);
    return go;
}

// Street colours of the traffic, one per catalogue car.
const std::array<engine::Color, 5> kTrafficPaint{{{0.93f, 0.78f, 0.12f, 1.0f},
                                                  {0.85f, 0.85f, 0.86f, 1.0f},
                                                  {0.15f, 0.25f, 0.55f, 1.0f},
                                                  {0.55f, 0.1f, 0.1f, 1.0f},
                                                  {0.2f, 0.2f, 0.22f, 1.0f}}};

// Registration and loading both build the path here, so the two cannot drift apart. Index 0 gives
// "Traffic/Car-01".
std::string TrafficPath(size_t i) { return "Traffic/Car-0" + std::to_string(i + 1); }

// A traffic car shaped like its catalogue twin: body, four wheels (front right, front left,
// back right, back left), the forward ray's origin ahead of the nose, the engine sound and the
// damage handler.
GameObject* BuildTrafficCar(const PlayerCarModel& model, size_t index) {
    // Not tagged "Car": a pedestrian run down by the traffic is no crime of the player's.
    GameObject* car = GameObject::Create("Traffic-" + model.Path.substr(model.Path.find('/') + 1));
    car->set_tag("Traffic");
    car->set_layer(CityLayers::Vehicle);
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->set_mass(model.Mass);
    body->set_angularDrag(0.05f);
    // The box is 0.8 m high around a centre at 0.75 m, so it reaches from 0.35 m to 1.15 m above
    // the car's origin and leaves the space below to the wheels.
    GameObject* shell = Child(car, "Body", {0, 0.75f, 0});
    shell->set_layer(CityLayers::Vehicle);
    shell->AddComponent<engine::BoxCollider>()->set_size({model.Width, 0.8f, model.Length});
    shell->AddComponent<engine::MeshFilter>();
    // The colour wraps round after five cars while the material name keeps counting: a sixth car
    // would get the first colour under the name "Traffic-6".
    engine::Material* paint = Paint("Traffic-" + std::to_string(index + 1), kTrafficPaint[index % kTrafficPaint.size()]);
    shell->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(paint);
    auto* traffic = car->AddComponent<TrafficCar>();
    // The wheels sit 0.12 m inside the body's sides and 0.1 m higher than their radius. A car 1.8
    // m wide with wheels of 0.35 m radius has them at x = 0.78 and -0.78, y = 0.45.
    const float axle = model.WheelBase * 0.5f, track = model.Width * 0.5f - 0.12f, up = model.WheelRadius + 0.1f;
    const std::array<Vector3, 4> spots{{{track, up, axle}, {-track, up, axle}, {track, up, -axle}, {-track, up, -axle}}};
    const std::array<const char*, 4> names{"FR", "FL", "BR", "BL"};
    for (size_t i = 0; i < 4; ++i) {
        GameObject* w = Child(car, names[i], spots[i]);
        auto* wheel = w->AddComponent<engine::WheelCollider>();
        wheel->set_radius(model.WheelRadius);
        wheel->set_suspensionDistance(0.3f);
        // Stiffness and damping grow with the mass, so light and heavy cars sink about equally on
        // their springs. A car of 1000 gets 37000 and 3300.
        wheel->set_suspensionSpring({model.Mass * 37.0f, model.Mass * 3.3f, 0.5f});
        traffic->wCollider[i] = wheel;
    }
    // The same order as wCollider, so index i means the same wheel in both arrays. The lookups go
    // by the names given above, so renaming a wheel there leaves a null here. The last two slots
    // stay empty on a four-wheeled car.
    traffic->wheelsTransforms = {car->transform()->Find("FR"), car->transform()->Find("FL"),
                                 car->transform()->Find("BR"), car->transform()->Find("BL"), nullptr, nullptr};
    // Half the length plus 0.3 m puts the origin outside the car's own box: for a car 4 m long it
    // lies at z = 2.3 while the body ends at 2.0. Closer in, the ray could start within the car
    // that casts it.
    traffic->mRayC = Child(car, "RayC", {0, 0.5f, model.Length * 0.5f + 0.3f})->transform();
    traffic->VDM_Car = engine::Resources::Load<GameObject>(model.Path);
    traffic->MainBodyMat = paint;
    // The engine loop starts with the driving: a car put back after a theft stands silent.
    traffic->engineIdleSound = car->AddComponent<engine::AudioSource>();
    traffic->engineIdleSound->playOnAwake = false;
    traffic->engineIdleSoundClip = engine::Resources::Load<engine::AudioClip>(kEngineClip);
    // Other cars, people and the lights' stop objects; the street furniture and the ramp are
    // scenery to the traffic, and the player's car is met by the contact brake.
    traffic->raycastLayer = (1 << CityLayers::Vehicle) | (1 << CityLayers::People) |
                            (1 << CityLayers::TrafficObjects) | (1 << CityLayers::Player);
    GameObject* damage = Child(car, "Damage", {0, 0.9f, model.Length * 0.35f});
    damage->AddComponent<CarDamageHandler>()->carBehavior = CarBehavior::Traffic;
    return car;
}

// Both pickups come from here and differ just in name. The sphere is a trigger, so a pickup blocks
// neither people nor cars.
GameObject* BuildPickup(const char* name, float radius) {
    GameObject* pickup = GameObject::Create(name);
    auto* sphere = pickup->AddComponent<engine::SphereCollider>();
    sphere->set_radius(radius);
    sphere->set_isTrigger(true);
    pickup->set_layer(kIgnoreRaycast);
    return pickup;
}

// Three heads with their accessories and arms, three outfits: a look is put together when the
// pedestrian is made.
void BuildLook(GameObject* ped, RandomCharacterGenerator& look, int variant) {
    GameObject* model = Child(ped, "Model");
    // Makes a coloured child and returns it, so that accessories can hang under their head and
    // follow it when it is moved or switched off.
    auto part = [&](GameObject* under, const std::string& name, engine::Color colour) {
        GameObject* go = Child(under, name);
        go->AddComponent<engine::SkinnedMeshRenderer>()->set_sharedMaterial(Paint("Ped-" + name, colour));
        return go;
    };
    for (int h = 0; h < 3; ++h) {
        const std::string id = std::to_string(h + 1);
        // The three heads get tones 0.35, 0.55 and 0.75. The bare arms further down are mixed from
        // the same tone, so they match the face.
        const float tone = 0.35f + 0.2f * static_cast<float>(h);
        GameObject* head = part(model, "Head-" + id, {tone, tone * 0.8f, tone * 0.6f, 1});
        CharacterSet set;
        set.Root = head;
        set.Glasses = {part(head, "Glasses-" + id, {0.1f, 0.1f, 0.1f, 1})};
        set.Hats = {part(head, "Cap-" + id, {0.7f, 0.2f, 0.2f, 1}), part(head, "Hat-" + id, {0.9f, 0.9f, 0.8f, 1})};
        set.Masks = {part(head, "Mask-" + id, {0.2f, 0.3f, 0.2f, 1})};
        set.LongHand = part(head, "Sleeves-" + id, {0.3f, 0.3f, 0.5f, 1});
        set.ShortHand = part(head, "Arms-" + id, {tone, tone * 0.8f, tone * 0.6f, 1});
        look.Heads.push_back(set);
    }
    const char* outfits[] = {"Thobe", "TShirt", "Jacket"};
    for (int o = 0; o < 3; ++o) {
        const float shade = 0.25f + 0.25f * static_cast<float>((o + variant) % 3);
        // The leading flag is false for the TShirt and true for the other two outfits.
        look.Outfits.push_back({o != 1, part(model, outfits[o], {shade, 0.4f, 1.0f - shade, 1})});
    }
    look.UseGlasses = true;
    // Each variant allows more than the one before: variant 0 glasses, variant 1 glasses and hats,
    // variant 2 glasses, hats and masks.
    look.UseHats = variant != 0;
    look.UseMask = variant == 2;
    look.IsDestroy = true;
}

// A walking pedestrian: a trigger body on the people layer (cars run it down, they do not
// stop against it), the walker on its crowd path, flight from shots over the walk grid,
// health, and the switches that hand it back to the pool when it is far and unseen.
GameObject* BuildPedestrian(Transform* under, int variant, PlayerBehaviour* shots, Grid* grid, Transform* targets,
                            GameObject* marker) {
    GameObject* ped = GameObject::Create("Pedestrian-0" + std::to_string(variant + 1));
    // The parent is set before any component is added. BuildPedestrians passes an inactive parent,
    // so the components do not wake on the template itself, with their fields still unset.
    ped->transform()->SetParent(under, false);
    ped->set_layer(CityLayers::People);
    ped->set_tag("Civilian");
    auto* look = ped->AddComponent<RandomCharacterGenerator>();
    BuildLook(ped, *look, variant);
    auto* capsule = ped->AddComponent<engine::CapsuleCollider>();
    capsule->set_height(1.8f);
    capsule->set_radius(0.3f);
    // Half the height, so the capsule stands with its foot on the pedestrian's origin.
    capsule->set_center({0, 0.9f, 0});
    capsule->set_isTrigger(true);
    auto* body = ped->AddComponent<engine::Rigidbody>();
    // A trigger is not held up by the ground, so with gravity and free physics the body would fall
    // through it. Kinematic, it goes where the scripts put it.
    body->set_isKinematic(true);
    body->set_useGravity(false);
    ped->AddComponent<engine::Animator>()->runtimeAnimatorController =
        engine::Resources::Load<engine::RuntimeAnimatorController>("Animations/Pedestrian");
    // Has to be added before NpcHealth is set up below, which fetches this source for the death
    // sound.
    ped->AddComponent<engine::AudioSource>()->playOnAwake = false;
    ped->AddComponent<MovePath>();
    auto* unit = ped->AddComponent<Unit>();
    unit->PlayerBehaviour = shots;
    unit->Targets = targets;
    unit->target = marker;
    unit->MovingSpeed = 3.0f;
    unit->FiringEffectRange = 25.0f;
    ped->AddComponent<RandomTargetPicker>()->Grid = grid;
    ped->AddComponent<Escape>();
    ped->AddComponent<Passersby>();
    auto* health = ped->AddComponent<NpcHealth>();
    health->MaxArmor = 0;
    health->npcAudioSource = ped->GetComponent<engine::AudioSource>();
    health->deathsound = engine::Resources::Load<engine::AudioClip>(kDeathClip);
    ped->AddComponent<NPCPedBase>();
    ped->AddComponent<NpcRetrive>();
    ped->AddComponent<AiNpcOptimizer>();
    return ped;
}

// The district's four quarters, each with its sidewalk loop, the crossings at its edges and the
// crossing its walkers take at the loop's first corner.
struct Quarter {
    const char* name;
    // The centre of the quarter's trigger box, which measures 64 by 10 by 64. NE covers x and z
    // from 0 to 64 and y from 0 to 10; the four boxes meet along the axes and leave no gap between
    // them.
    Vector3 centre;
    // Names of children of the district's pedestrian paths. The sidewalk loop must stay first,
    // since BuildPedestrians takes entry 0 as the path walkers leave for the crossing.
    std::array<const char*, 5> paths;
    const char* crossing;
};
const std::array<Quarter, 4> kQuarters{{
    {"NE", {32, 5, 32}, {"Sidewalk-NE", "Path-Crossing-Centre-N", "Path-Crossing-Centre-E", "Path-Crossing-Ring-N",
                         "Path-Crossing-Ring-E"}, "Path-Crossing-Centre-E"},
    {"NW", {-32, 5, 32}, {"Sidewalk-NW", "Path-Crossing-Centre-N", "Path-Crossing-Centre-W", "Path-Crossing-Ring-N",
                          "Path-Crossing-Ring-W"}, "Path-Crossing-Centre-N"},
    {"SW", {-32, 5, -32}, {"Sidewalk-SW", "Path-Crossing-Centre-S", "Path-Crossing-Centre-W", "Path-Crossing-Ring-S",
                           "Path-Crossing-Ring-W"}, "Path-Crossing-Centre-W"},
    {"SE", {32, 5, -32}, {"Sidewalk-SE", "Path-Crossing-Centre-S", "Path-Crossing-Centre-E", "Path-Crossing-Ring-S",
                          "Path-Crossing-Ring-E"}, "Path-Crossing-Centre-S"},
}};

// A lane corner of more than 45 degrees is cut by a node 5 m before it and one 5 m after it,
// so a car at the traffic's speed turns it on its tyres instead of sliding off the road.
void RoundCorners(Transform* lane) {
    // A copy of the child list, because the loop adds children to the lane. The nodes added are
    // not visited as corners themselves.
    const std::vector<Transform*> nodes = lane->children();
    // The first and last nodes lack a neighbour on one side and stay where they are, so the lane's
    // start does not move. A lane of fewer than three nodes is left alone.
    for (size_t i = 1; i + 1 < nodes.size(); ++i) {
        const Vector3 corner = nodes[i]->position();
        const Vector3 in = (corner - nodes[i - 1]->position()).normalized();
        const Vector3 out = (nodes[i + 1]->position() - corner).normalized();
        // The dot product is the cosine of the turn: a bend of 30 degrees gives 0.87 and is kept,
        // a right angle gives 0 and is cut.
        if (Vector3::Dot(in, out) > 0.7f) continue;
        // The old node becomes the one before the bend. With a corner at the origin, reached along
        // +z and left along +x, it moves to z = -5 and the new node goes to x = 5. The corner was
        // saved above, so this move does not shift the second node.
        nodes[i]->set_position(corner - in * 5.0f);
        GameObject* after = GameObject::Create(nodes[i]->gameObject()->name() + "-Out");
        after->transform()->SetParent(lane, true);
        after->transform()->set_position(corner + out * 5.0f);
        // Child order is driving order, and a new child lands at the end of the lane. The index is
        // asked for afresh because nodes added at earlier corners have shifted it away from i.
        after->transform()->SetSiblingIndex(nodes[i]->GetSiblingIndex() + 1);
    }
}

// Whether a car at from, facing forward, has the parked car at at in its lane within 25 m.
bool ParkedAhead(const Transform& car, Vector3 at) {
    // In the car's own space z is the distance ahead and x the distance to the side, so the answer
    // is right only once the car has been turned down its lane. A spot 10 m ahead and 1 m aside
    // counts; one 30 m ahead or behind the car does not. Height is ignored.
    const Vector3 local = car.InverseTransformPoint(at);
    return local.z > 0.0f && local.z < 25.0f && std::abs(local.x) < 1.5f;
}

void BuildTraffic(GameObject* district) {
    // The traffic does not see the street furniture and the ramp, which stands across a
    // westbound lane: it drives through them as through scenery.
    engine::Physics::IgnoreLayerCollision(CityLayers::Vehicle, CityLayers::MapProps);
    // Done before LoadCars, so the lanes already have their extra nodes when cars are put on them.
    for (auto* lane : engine::Object::FindObjectsOfType<engine::WaypointContainer>()) RoundCorners(lane->transform());
    auto* traffic = GameObject::Create("TrafficSystem")->AddComponent<TrafficSystem>();
    // A catalogue car whose template cannot be loaded is passed over, and the traffic runs on the
    // others.
    for (size_t i = 0; i < PlayerCarModels().size(); ++i)
        if (auto* car = engine::Resources::Load<GameObject>(TrafficPath(i))) traffic->IaCars.emplace_back(car);
    traffic->LoadCars();
    // The district's lane nodes carry no rotation: each car is turned down its lane.
    for (TrafficCar* car : engine::Object::FindObjectsOfType<TrafficCar>()) {
        // A car without a path gets an empty list and, like one on a lane of a single node, keeps
        // the rotation it was loaded with.
        const auto nodes = car->path ? car->path->transform()->children() : std::vector<Transform*>{};
        if (nodes.size() < 2) continue;
        // The height difference is dropped so that a sloping lane does not tip the car, and two
        // nodes above each other are skipped because they give no direction to look in.
        Vector3 along = nodes[1]->position() - nodes[0]->position();
        along.y = 0.0f;
        if (along.sqrMagnitude() > 0.0f) car->transform()->set_rotation(engine::Quaternion::LookRotation(along));
    }
    // The free-play car parks in a lane: that lane starts empty before it.
    Transform* parked = district ? district->transform()->Find("ParkedCars") : nullptr;
    // Runs after the turning above, as ParkedAhead relies on each car's facing. Without a district
    // or a "ParkedCars" object there are no spots and every car stays.
    for (TrafficCar* car : engine::Object::FindObjectsOfType<TrafficCar>())
        for (Transform* spot : parked ? parked->children() : std::vector<Transform*>{})
            if (ParkedAhead(*car->transform(), spot->position())) GameObject::Destroy(car->gameObject());
}

void BuildPedestrians(GameObject* district) {
    Transform* found = district ? district->transform()->Find("City/PedestrianPaths") : nullptr;
    // Without the paths nothing of the pedestrians is made: no broadcaster, pool, manager or
    // triggers.
    if (!found) return;
    GameObject* paths = found->gameObject();
    // The search includes inactive objects, so a broadcaster that is switched off is reused and
    // not doubled.
    auto* shots = engine::Object::FindObjectOfType<PlayerBehaviour>(true);
    if (!shots) shots = GameObject::Create("PlayerBehaviour")->AddComponent<PlayerBehaviour>();
    Grid* grid = engine::Object::FindObjectOfType<Grid>(true);

    GameObject* templates = GameObject::Create("PedestrianTemplates");
    // Switched off before the first template is built, so everything put under it stays asleep.
    templates->SetActive(false);
    Transform* targets = GameObject::Create("FleeTargets")->transform();
    GameObject* marker = Child(templates, "FleeTarget");
    auto* spawnerObject = GameObject::Create("PlayerPedsSpawner");
    // Kept inactive until the last line, so the spawner wakes with its prefabs, its container and
    // the finished triggers in place. Waking it here would start it with empty lists.
    spawnerObject->SetActive(false);
    auto* spawner = spawnerObject->AddComponent<PlayerPedsSpawner>();
    for (int v = 0; v < 3; ++v)
        spawner->PedsPrefabs.emplace_back(BuildPedestrian(templates->transform(), v, shots, grid, targets, marker));
    spawner->PedsContainer = GameObject::Create("Pedestrians")->transform();

    auto* manager = GameObject::Create("NPCSpawningManager")->AddComponent<NPCSpawningManager>();
    manager->playerPedsSpwner = spawner;
    manager->minNpcCount = 3;
    manager->maxNpcCount = 5;
    // Finds a path by name, or gives null if the district lacks it. The control points are added
    // on first use and found again later, so a crossing listed by two quarters, such as Centre-N
    // in NE and NW, is the same component for both.
    auto path = [&](const char* name) -> NPCPathControlPoints* {
        Transform* t = paths->transform()->Find(name);
        if (!t) return nullptr;
        auto* points = t->GetComponent<NPCPathControlPoints>();
        return points ? points : t->gameObject()->AddComponent<NPCPathControlPoints>();
    };
    GameObject* triggers = GameObject::Create("SpawningTriggers");
    for (const Quarter& q : kQuarters) {
        GameObject* volume = Child(triggers, std::string("Trigger-") + q.name, q.centre);
        volume->set_layer(kIgnoreRaycast);
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->set_size({64, 10, 64});
        box->set_isTrigger(true);
        auto* trigger = volume->AddComponent<NPCSpawningTrigger>();
        for (const char* name : q.paths)
            if (NPCPathControlPoints* p = path(name)) trigger->lstPathsControlPoints.emplace_back(p);
        NPCPathControlPoints* loop = path(q.paths[0]);
        NPCPathControlPoints* crossing = path(q.crossing);
        // The change of path needs both ends. If either is missing the quarter still gets its
        // trigger, but walkers are offered no crossing there.
        if (loop && crossing) {
            PathChange change;
            change.currentPath = loop->GetComponent<WalkPath>();
            change.changePath = crossing->GetComponent<WalkPath>();
            change.currentCtrlPoint = loop;
            change.newCtrlPoint = crossing;
            change.changePoints = {{1, 1}};
            trigger->lstPathChange.push_back(change);
        }
        manager->lstSpawnTiggers.emplace_back(trigger);
    }
    spawnerObject->SetActive(true);
}

void BuildCrimeManager() {
    using namespace Tolvek::PoliceSystem;
    // A manager already in the scene, even an inactive one, stops both objects from being made, so
    // such a scene has to bring its own PlayerCriminalHistory. ApplyTables is likewise called just
    // on a manager made here.
    if (engine::Object::FindObjectOfType<CrimeManager>(true)) return;
    GameObject::Create("PlayerCriminalHistory")->AddComponent<PlayerCriminalHistory>();
    GameObject::Create("CrimeManager")->AddComponent<CrimeManager>()->ApplyTables();
}
}  // namespace

void RegisterCityLifeTemplates() {
    const auto& models = PlayerCarModels();
    // The factories run later, when a path is loaded, so each one holds its own copy of the model
    // and index and no reference to the loop's variables.
    for (size_t i = 0; i < models.size(); ++i)
        engine::Resources::RegisterTemplate(TrafficPath(i), [model = models[i], i] { return BuildTrafficCar(model, i); });
    engine::Resources::RegisterTemplate(CityPickups::MoneyPath, [] { return BuildPickup("Money", 0.4f); });
    engine::Resources::RegisterTemplate(CityPickups::PistolPath, [] { return BuildPickup("Pistol", 0.4f); });
}

// With a null district the traffic is still built, since lanes are searched for in the whole
// scene, but no parking spot is cleared and no pedestrians are made.
void BuildCityLife(GameObject* district) {
    BuildCrimeManager();
    BuildTraffic(district);
    BuildPedestrians(district);
}

}  // namespace ZQ::Scenes
