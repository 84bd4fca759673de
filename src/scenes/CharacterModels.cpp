/*
 * Builds a player model from code as a tree of named objects: a root with the animator and the
 * customization component, one holder per wearable set with its numbered pieces below, and a head.
 * The customization component receives a pointer to each set, so it can reach the pieces without
 * searching. Hair and head materials are shared through the resource store under names made from
 * the character's name.
 */
#include "scenes/CharacterModels.h"

#include <memory>
#include <string>

#include "core/helpers/ItemId.h"
#include "platform/anim/Animator.h"
#include "platform/core/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "shops/character/CharacterCustomization.h"

namespace ZQ::Scenes {
namespace {
// Loads the material, or creates it on first use. Ownership moves into Resources, so the pointer
// is fetched again by path. Later calls with the same name get the stored material instead of a
// second one.
engine::Material* SharedMaterial(const std::string& name) {
    const std::string path = "Materials/" + name;
    if (auto* m = engine::Resources::Load<engine::Material>(path)) return m;
    auto material = std::make_unique<engine::Material>(engine::Shader::Find("Standard"));
    material->set_name(name);
    engine::Resources::Add(path, std::move(material));
    return engine::Resources::Load<engine::Material>(path);
}

engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

SelectableParts* PartSet(engine::GameObject* model, const std::string& prefix, const char* set, int count,
                         engine::Material* material = nullptr) {
    engine::GameObject* holder = Child(model, set);
    auto* parts = holder->AddComponent<SelectableParts>();
    for (int i = 0; i < count; ++i) {
        // Prefix "v", set "top" and count 6 give "v_top_0" to "v_top_5". The number equals the
        // piece's index in Parts, so changing the order or the names breaks the link between item
        // id and index.
        const std::string id = prefix + "_" + set + "_" + std::to_string(i);
        engine::GameObject* piece = Child(holder, id);
        piece->AddComponent<ItemId>()->Id = id;
        // Only a set that is given a material gets renderers here, which is the hair.
        if (material) piece->AddComponent<engine::SkinnedMeshRenderer>()->set_sharedMaterial(material);
        parts->Parts.emplace_back(piece);
    }
    return parts;
}
}  // namespace

engine::GameObject* BuildCharacterModel(Character character) {
    const bool male = character == Character::Vozudi;
    const std::string name = male ? "Vozudi" : "Rerir";
    const std::string prefix = male ? "v" : "r";
    engine::GameObject* model = engine::GameObject::Create(name);
    model->AddComponent<engine::Animator>();
    auto* look = model->AddComponent<CharacterCustomization>();
    look->IsMale = male;
    look->Outfits = PartSet(model, prefix, "outfit", 3);
    look->Tops = PartSet(model, prefix, "top", 6);  // the first-run look wears top 5
    look->Bottoms = PartSet(model, prefix, "bottoms", 2);
    look->Shoes = PartSet(model, prefix, "shoes", 2);
    look->Hairs = PartSet(model, prefix, "hair", 2, SharedMaterial(name + "_Hair"));
    look->Glasses = PartSet(model, prefix, "glasses", 1);
    look->Hats = PartSet(model, prefix, "hat", 1);
    look->Masks = PartSet(model, prefix, "mask", 1);
    // These three sets start from part 0; the others keep the default of SelectableParts.
    for (auto* set : {&look->Tops, &look->Bottoms, &look->Shoes}) (*set)->DefaultPartIndex = 0;
    if (male) {
        engine::GameObject* police = Child(model, "PoliceHat");
        // Starts hidden, and exists on the male model only.
        police->SetActive(false);
        look->PoliceHat = police;
    }
    auto* head = Child(model, "Head")->AddComponent<engine::SkinnedMeshRenderer>();
    head->set_sharedMaterial(SharedMaterial(name + "_Head"));
    look->HeadMesh = head;
    return model;
}

}  // namespace ZQ::Scenes
