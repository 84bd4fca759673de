#pragma once
// Shows a look record on a character model: one piece per part set, with the rules that a
// full outfit and the separates exclude each other, that a hat, a mask and hair exclude each
// other, and that some outfits cover the head. Core's screens reach it as `ICharacterLook`.
#include <memory>
#include <string_view>

#include "core/contracts/ICharacterLook.h"
#include "core/profile/CharacterCustomData.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "shops/character/SelectableParts.h"

class CharacterCustomization : public engine::MonoBehaviour, public ICharacterLook {
public:
    bool IsMale = true;
    engine::Ref<SelectableParts> Outfits, Tops, Bottoms, Shoes, Hairs, Glasses, Hats, Masks;
    engine::Ref<engine::GameObject> PoliceHat;
    engine::Ref<engine::SkinnedMeshRenderer> HeadMesh;
    // The record last applied: the caller's object itself, not a copy.
    std::shared_ptr<CharacterCustomData> CustomData;

    void set_SelectedOutfit(int v);
    void set_SelectedTops(int v);
    void set_SelectedBottoms(int v);
    void set_SelectedShoes(int v);
    void set_SelectedHair(int v);
    void set_SelectedGlasses(int v);
    void set_SelectedHat(int v);
    void set_SelectedMask(int v);
    void set_SelectedHairColor(const engine::Color& c);
    int SelectedFaceTexture() const { return CustomData ? CustomData->FaceTexture : 0; }
    void set_SelectedFaceTexture(int v);
    int SelectedHairColorIndex() const { return CustomData ? CustomData->HairColor : 0; }

    void ApplyCustomData(std::shared_ptr<CharacterCustomData> customData) override;
    void ApplyDefaultData();
    // A look received as JSON from another player: applied when it reads as a look record,
    // else logged and the default look is shown.
    void ApplyCustomDataJson(std::string_view json);
    // Whether the outfit hides hat, mask and hair on this model.
    bool CoversHead(int outfit) const;
    engine::Material* headMaterialForTests() const { return headMaterial; }

    void Awake() override;

private:
    void SetSeparate(SelectableParts* own, int v, SelectableParts* otherA, int valueA, SelectableParts* otherB,
                     int valueB);
    static void Select(const engine::Ref<SelectableParts>& set, int index);
    // Values a stored or received look may hold that the model has no part for (an old build,
    // a hand-edited profile): each is logged and replaced by the default look's value.
    void UseDefaultsOutsideTheParts(CharacterCustomData& look) const;
    // The face atlas holds four faces in two rows.
    static constexpr int kFaceTextures = 4;
    engine::Ref<engine::Material> headMaterial;
};
