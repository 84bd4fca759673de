#include "scenes/CityProps.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "city/CrowdsController.h"
#include "city/RandomAnimation.h"
#include "city/TalkingPeoplePoints.h"
#include "platform/anim/Animator.h"
#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/packages/crowd/StandingCrowdSpawner.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "player/extras/vBreakableObject.h"
#include "scenes/CityContent.h"
#include "scenes/Paint.h"
#include "scenes/WorldLayout.h"

namespace ZQ::Scenes {
namespace {
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr int kIgnoreRaycast = 2;

struct Block {
    Vector3 center, size;
};

// A prop: its blocks (the first on the prop's own object in its paint, the others on children
// in its trim) and, for one that breaks, the pieces it leaves lying; a prop without pieces is
// only pushed about. The prop's origin is where it stands on the ground.
struct PropDesign {
    const char* name;
    float mass;
    Color paint, trim;
    std::vector<Block> shape;
    std::vector<Block> pieces;
};

const std::vector<PropDesign>& Designs() {
    static const std::vector<PropDesign> designs{
        {"Hydrant", 80.0f, {0.78f, 0.12f, 0.1f, 1}, {0.45f, 0.08f, 0.06f, 1},
         {{{0, 0.32f, 0}, {0.3f, 0.64f, 0.3f}}, {{0, 0.72f, 0}, {0.2f, 0.16f, 0.2f}}},
         {{{0, 0.12f, 0}, {0.3f, 0.24f, 0.3f}}, {{0.3f, 0.1f, 0.1f}, {0.3f, 0.2f, 0.24f}},
          {{-0.25f, 0.08f, -0.2f}, {0.2f, 0.16f, 0.2f}}}},
        {"Barrier", 14.0f, {0.85f, 0.15f, 0.12f, 1}, {0.9f, 0.9f, 0.88f, 1},
         {{{0, 0.78f, 0}, {1.4f, 0.22f, 0.06f}}, {{-0.6f, 0.4f, 0}, {0.08f, 0.8f, 0.36f}}, {{0.6f, 0.4f, 0}, {0.08f, 0.8f, 0.36f}}},
         {{{-0.35f, 0.05f, 0.25f}, {0.7f, 0.06f, 0.22f}}, {{0.4f, 0.05f, -0.15f}, {0.7f, 0.06f, 0.22f}},
          {{-0.6f, 0.04f, -0.3f}, {0.8f, 0.08f, 0.08f}}, {{0.65f, 0.04f, 0.3f}, {0.8f, 0.08f, 0.08f}}}},
        {"Bin", 20.0f, {0.16f, 0.36f, 0.22f, 1}, {0.16f, 0.36f, 0.22f, 1}, {{{0, 0.45f, 0}, {0.5f, 0.9f, 0.5f}}}, {}},
        {"Cone", 3.0f, {0.95f, 0.45f, 0.08f, 1}, {0.2f, 0.2f, 0.2f, 1},
         {{{0, 0.39f, 0}, {0.22f, 0.62f, 0.22f}}, {{0, 0.04f, 0}, {0.42f, 0.08f, 0.42f}}}, {}},
    };
    return designs;
}

GameObject* Child(GameObject* parent, const std::string& name, int layer) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->set_layer(layer);
    return go;
}

// A solid block, drawn in its paint.
void AddBlock(GameObject* go, const Block& block, engine::Material* paint) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->set_center(block.center);
    box->set_size(block.size);
    go->AddComponent<engine::MeshFilter>();
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(paint);
}

GameObject* BuildProp(const PropDesign& design) {
    const std::string name = design.name;
    engine::Material* paint = Paint("Prop-" + name, design.paint);
    engine::Material* trim = Paint("Prop-" + name + "-Trim", design.trim);
    GameObject* prop = GameObject::Create(name);
    prop->set_layer(CityLayers::MapProps);
    Vector3 low = design.shape[0].center - design.shape[0].size * 0.5f, high = design.shape[0].center + design.shape[0].size * 0.5f;
    for (size_t i = 0; i < design.shape.size(); ++i) {
        const Block& block = design.shape[i];
        AddBlock(i == 0 ? prop : Child(prop, "Part-" + std::to_string(i), CityLayers::MapProps), block, i == 0 ? paint : trim);
        low = Vector3::Min(low, block.center - block.size * 0.5f);
        high = Vector3::Max(high, block.center + block.size * 0.5f);
    }
    prop->AddComponent<engine::Rigidbody>()->set_mass(design.mass);
    if (design.pieces.empty()) return prop;

    GameObject* broken = Child(prop, "Broken", CityLayers::MapProps);
    broken->SetActive(false);
    for (size_t i = 0; i < design.pieces.size(); ++i) {
        GameObject* piece = Child(broken, "Piece-" + std::to_string(i), CityLayers::MapProps);
        AddBlock(piece, design.pieces[i], paint);
        piece->AddComponent<engine::Rigidbody>()->set_mass(design.mass / static_cast<float>(design.pieces.size()));
    }
    prop->AddComponent<vBreakableObject>()->brokenObject = broken->transform();
    // What a rolling player meets: a little wider than the prop, clear of the ground it stands on
    // (so it follows no contact while nobody is near) and seen by no ray.
    GameObject* zone = Child(prop, "RollZone", kIgnoreRaycast);
    auto* trigger = zone->AddComponent<engine::BoxCollider>();
    low = low - Vector3(0.3f, 0.0f, 0.3f);
    high = high + Vector3(0.3f, 0.0f, 0.3f);
    low.y = 0.1f;
    trigger->set_center((low + high) * 0.5f);
    trigger->set_size(high - low);
    trigger->set_isTrigger(true);
    return prop;
}

std::string PropPath(const PropDesign& design) { return std::string("Props/") + design.name; }

// The standing figures of the talking groups: a body and a head in their colours, idling
// through the crowd animator's variants.
struct FigureLook {
    Color clothes, skin;
};
constexpr std::array<FigureLook, 4> kFigures{{{{0.92f, 0.92f, 0.88f, 1}, {0.62f, 0.45f, 0.32f, 1}},
                                              {{0.2f, 0.28f, 0.5f, 1}, {0.8f, 0.62f, 0.48f, 1}},
                                              {{0.55f, 0.2f, 0.25f, 1}, {0.45f, 0.32f, 0.22f, 1}},
                                              {{0.3f, 0.3f, 0.28f, 1}, {0.7f, 0.52f, 0.38f, 1}}}};

std::string FigurePath(size_t i) { return "Crowds/Figure-0" + std::to_string(i + 1); }

GameObject* BuildFigure(size_t i) {
    const std::string id = std::to_string(i + 1);
    GameObject* figure = GameObject::Create("Figure-0" + id);
    figure->set_layer(CityLayers::People);
    // Triggers: the figures are scenery a car or the player passes through.
    auto* body = figure->AddComponent<engine::CapsuleCollider>();
    body->set_height(1.5f);
    body->set_radius(0.24f);
    body->set_center({0, 0.75f, 0});
    body->set_isTrigger(true);
    figure->AddComponent<engine::MeshFilter>();
    figure->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(Paint("Figure-Clothes-" + id, kFigures[i].clothes));
    GameObject* head = Child(figure, "Head", CityLayers::People);
    auto* skull = head->AddComponent<engine::SphereCollider>();
    skull->set_center({0, 1.6f, 0});
    skull->set_radius(0.14f);
    skull->set_isTrigger(true);
    head->AddComponent<engine::MeshFilter>();
    head->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(Paint("Figure-Skin-" + id, kFigures[i].skin));
    figure->AddComponent<engine::Animator>()->runtimeAnimatorController =
        engine::Resources::Load<engine::RuntimeAnimatorController>("Animations/Crowd-Figure");
    figure->AddComponent<RandomAnimation>()->Idle = true;
    return figure;
}

// The talking groups, by how many stand in the ring and how wide it is.
struct TalkingGroup {
    int people;
    float radius;
};
constexpr std::array<TalkingGroup, 6> kGroups{{{3, 0.8f}, {4, 0.9f}, {2, 0.6f}, {5, 1.1f}, {3, 0.7f}, {4, 1.0f}}};
// Where the player is near enough for a group to show.
constexpr Vector3 kNear{30.0f, 4.0f, 30.0f};

// A group: the trigger that shows its people while the player is near, and the people, made by
// the crowd package's spawner in a ring facing each other the first time they show.
GameObject* BuildTalkingGroup(GameObject* crowds, size_t i, const std::vector<engine::Ref<GameObject>>& figures) {
    const TalkingGroup& g = kGroups[i % kGroups.size()];
    GameObject* group = Child(crowds, "Talking-Group-" + std::to_string(i + 1), kIgnoreRaycast);
    auto* near = group->AddComponent<engine::BoxCollider>();
    near->set_center({0, kNear.y * 0.5f, 0});
    near->set_size(kNear);
    near->set_isTrigger(true);
    GameObject* people = Child(group, "People", CityLayers::People);
    people->SetActive(false);
    auto* spawner = people->AddComponent<engine::StandingCrowdSpawner>();
    spawner->figures = figures;
    spawner->count = g.people;
    spawner->radius = g.radius;
    // Just under the ring's share a person, so all stand on the one ring.
    spawner->spacing = 2.0f * engine::Mathf::PI * g.radius / static_cast<float>(g.people) * 0.99f;
    group->AddComponent<TalkingPeoplePoints>()->TalkingPpl.emplace_back(people);
    return group;
}

std::string Count(int n) { return std::to_string(n); }
}  // namespace

void RegisterCityProps() {
    for (const PropDesign& design : Designs())
        engine::Resources::RegisterTemplate(PropPath(design), [&design] { return BuildProp(design); });
    for (size_t i = 0; i < kFigures.size(); ++i)
        engine::Resources::RegisterTemplate(FigurePath(i), [i] { return BuildFigure(i); });
    WorldLayout::RegisterComponent("PropRow", [](GameObject& row, const WorldLayout::Json& settings) {
        const std::string path = settings.at("template").get<std::string>();
        GameObject* prop = engine::Resources::Load<GameObject>(path);
        if (!prop) throw std::invalid_argument("no prop template '" + path + "'");
        for (Transform* marker : row.transform()->children())
            engine::Object::Instantiate(prop, marker->position(), marker->rotation(), marker)->set_name(prop->name());
    });
    WorldLayout::RegisterComponent("CrowdsContainer", [](GameObject& go, const WorldLayout::Json&) {
        auto* container = go.AddComponent<CrowdsContainer>();
        for (Transform* point : go.transform()->children()) container->Points.emplace_back(point);
    });
}

void BuildStandingCrowds() {
    const std::vector<CrowdsContainer*> containers = engine::Object::FindObjectsOfType<CrowdsContainer>();
    size_t points = 0;
    for (const CrowdsContainer* c : containers) points = std::max(points, c->Points.size());
    if (points == 0) return;
    std::vector<engine::Ref<GameObject>> figures;
    for (size_t i = 0; i < kFigures.size(); ++i)
        if (GameObject* figure = engine::Resources::Load<GameObject>(FigurePath(i))) figures.emplace_back(figure);
    GameObject* crowds = GameObject::Create("StandingCrowds");
    auto* controller = crowds->AddComponent<CrowdsController>();
    for (size_t i = 0; i < points; ++i) controller->Crowds.emplace_back(BuildTalkingGroup(crowds, i, figures)->transform());
    // The groups are placed with the draws the random source would give next, which are then
    // given again: dressing the crowds changes no draw of the living city that follows.
    const engine::Random::State city = engine::Random::GetState();
    for (CrowdsContainer* c : containers) c->Set();
    engine::Random::SetState(city);
}

std::string PropsDump() {
    GameObject* props = GameObject::Find("District/Props");
    if (!props) return "";
    int inPlace = 0, pushed = 0, broken = 0;
    for (Transform* row : props->transform()->children()) {
        if (row->GetComponent<CrowdsContainer>()) continue;
        for (Transform* marker : row->children()) {
            if (marker->childCount() == 0) {
                ++broken;
                continue;
            }
            const Transform* prop = marker->GetChild(0);
            const bool moved = Vector3::Distance(prop->position(), marker->position()) > 0.3f ||
                               Vector3::Angle(prop->up(), marker->up()) > 20.0f;
            ++(moved ? pushed : inPlace);
        }
    }
    int shown = 0, groups = 0;
    for (const TalkingPeoplePoints* talk : engine::Object::FindObjectsOfType<TalkingPeoplePoints>()) {
        ++groups;
        shown += !talk->TalkingPpl.empty() && talk->TalkingPpl[0] && talk->TalkingPpl[0]->activeSelf();
    }
    return "props " + Count(inPlace) + " in place, " + Count(pushed) + " pushed, " + Count(broken) +
           " broken; talking groups " + Count(shown) + " of " + Count(groups) + " shown\n";
}

}  // namespace ZQ::Scenes
