/*
 * Turns a look record into selections on the model's part sets and into material settings for hair
 * and face. ApplyCustomData is the main path: it replaces unusable values, stores the record in
 * CustomData, then runs the setters in a fixed order, outfit and separates first, head pieces
 * after them. The setters call each other to keep the exclusions, and an index below 0 hides a
 * set, which is also what ends those mutual calls. Some setters refill what an exclusion emptied
 * from CustomData or the player's profile.
 */
#include "shops/character/CharacterCustomization.h"

#include <algorithm>
#include <cctype>

#include "core/data/GameStoresData.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/Debug.h"
#include "platform/json/JsonUtility.h"

using engine::Ref;

namespace {
std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values
    // other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The profile's look, whose hat, mask and hair come back when an outfit gives way.
const CharacterCustomData* ProfileLook() {
    // The returned pointer is borrowed from the profile, so use it at once and do not keep it.
    const auto& data = PlayerDataManager::Data;
    return data && data->CharacterCustomData ? data->CharacterCustomData.get() : nullptr;
}
}  // namespace

// Looks for "head" in the material names in any letter case; the last match wins. Without a mesh
// or a match headMaterial stays null and set_SelectedFaceTexture does nothing.
void CharacterCustomization::Awake() {
    if (!HeadMesh) return;
    for (engine::Material* m : HeadMesh->materials())
        if (m && Lower(m->name()).find("head") != std::string::npos) headMaterial = m;
}

void CharacterCustomization::Select(const Ref<SelectableParts>& set, int index) {
    if (set) set->set_SelectedPartIndex(index);
}

// Outfit 0 covers the head on both models, outfit 2 only on the female one; -1, no outfit, covers
// nothing.
bool CharacterCustomization::CoversHead(int outfit) const {
    return IsMale ? outfit == 0 : (outfit == 0 || outfit == 2);
}

// SetSeparate also calls this with -1: the outfit is hidden, the head pieces come back, and the
// method returns before it would clear the separates.
void CharacterCustomization::set_SelectedOutfit(int v) {
    Select(Outfits, v);
    if (CoversHead(v)) {
        Select(Masks, -1);
        Select(Hats, -1);
        Select(Hairs, -1);
    } else {
        const CharacterCustomData* profile = ProfileLook();
        const CharacterCustomData fallback;
        // The profile comes before the applied record, so for a look that is not the profile's,
        // ApplyCustomData has to set hat, mask and hair again afterwards.
        const CharacterCustomData& look = profile ? *profile : CustomData ? *CustomData : fallback;
        Select(Masks, look.Mask);
        Select(Hats, look.Hat);
        Select(Hairs, look.Hair);
        if (v < 0) return;
    }
    // With -1 SetSeparate hides the set and returns, so these calls do not come back into this
    // method.
    set_SelectedTops(-1);
    set_SelectedBottoms(-1);
    set_SelectedShoes(-1);
}

// Wearing one separate takes the outfit off, so the other two sets must be filled or the body
// would have gaps. With Bottoms -1 in the record, choosing tops 2 also shows bottoms max(-1, 0) =
// 0.
void CharacterCustomization::SetSeparate(SelectableParts* own, int v, SelectableParts* otherA, int valueA,
                                         SelectableParts* otherB, int valueB) {
    if (own) own->set_SelectedPartIndex(v);
    if (v < 0) return;
    set_SelectedOutfit(-1);
    if (otherA) otherA->set_SelectedPartIndex(std::max(valueA, 0));
    if (otherB) otherB->set_SelectedPartIndex(std::max(valueB, 0));
}

// The record only supplies the other two pieces; v itself is not written back to CustomData.
// Bottoms and shoes work the same way.
void CharacterCustomization::set_SelectedTops(int v) {
    const CharacterCustomData look = CustomData ? *CustomData : CharacterCustomData{};
    SetSeparate(Tops, v, Bottoms, look.Bottoms, Shoes, look.Shoes);
}

void CharacterCustomization::set_SelectedBottoms(int v) {
    const CharacterCustomData look = CustomData ? *CustomData : CharacterCustomData{};
    SetSeparate(Bottoms, v, Tops, look.Tops, Shoes, look.Shoes);
}

void CharacterCustomization::set_SelectedShoes(int v) {
    const CharacterCustomData look = CustomData ? *CustomData : CharacterCustomData{};
    SetSeparate(Shoes, v, Tops, look.Tops, Bottoms, look.Bottoms);
}

// The piece is selected before it is coloured because set_SelectedHairColor paints whichever piece
// is selected; with -1 it finds none and returns.
void CharacterCustomization::set_SelectedHair(int v) {
    Select(Hairs, v);
    // A colour index outside the palette leaves the hair as it is.
    if (GameStoresData* stores = GameStoresData::Instance()) {
        const int index = CustomData ? CustomData->HairColor : 0;
        if (index >= 0 && index < static_cast<int>(stores->HairColors.size()))
            set_SelectedHairColor(stores->HairColors[static_cast<size_t>(index)]);
    }
    if (v == 0 && IsMale && PoliceHat) PoliceHat->SetActive(true);
}

void CharacterCustomization::set_SelectedHairColor(const engine::Color& c) {
    engine::GameObject* hair = Hairs ? Hairs->GetSelectedPart() : nullptr;
    auto* renderer = hair ? hair->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
    if (!renderer) return;
    for (engine::Material* m : renderer->sharedMaterials())
        if (m) m->set_color(c);
}

void CharacterCustomization::set_SelectedGlasses(int v) { Select(Glasses, v); }

// A hat of 0 or above clears mask and hair. With -1 only the hat goes, and bringing hair back is
// left to the caller.
void CharacterCustomization::set_SelectedHat(int v) {
    Select(Hats, v);
    if (v < 0) return;
    set_SelectedHair(-1);
    Select(Masks, -1);
    Select(Hairs, -1);
}

// Mirrors set_SelectedHat, so when a hat and a mask are set one after the other, the later one
// stays.
void CharacterCustomization::set_SelectedMask(int v) {
    Select(Masks, v);
    if (v < 0) return;
    set_SelectedHair(-1);
    Select(Hats, -1);
    Select(Hairs, -1);
}

void CharacterCustomization::set_SelectedFaceTexture(int v) {
    if (!headMaterial) return;
    // The odd or even index picks the column and the half picks the row: 1 gives (0.5, 0), 2 gives
    // (0, 0.5) and 3 gives (0.5, 0.5).
    headMaterial->set_mainTextureOffset({v % 2 != 0 ? 0.5f : 0.0f, v < 2 ? 0.0f : 0.5f});
}

void CharacterCustomization::UseDefaultsOutsideTheParts(CharacterCustomData& look) const {
    const CharacterCustomData defaults;
    std::string outside;
    // Valid values run from lowest (-1: none of the parts) to count - 1.
    auto check = [&outside](const char* name, int& value, int defaultValue, int lowest, int count) {
        // With 5 hats the values -1 to 4 pass, while 7 adds "Hat 7 of 5" to the warning and
        // becomes the default.
        if (value >= lowest && value < count) return;
        outside += std::string(outside.empty() ? "" : ", ") + name + " " + std::to_string(value) + " of " +
                   std::to_string(count);
        value = defaultValue;
    };
    // A part set the model does not have cannot be checked (nor shown).
    auto checkParts = [&check](const char* name, const Ref<SelectableParts>& set, int& value, int defaultValue) {
        if (set) check(name, value, defaultValue, -1, set->ItemsCount());
    };
    checkParts("Outfit", Outfits, look.Outfit, defaults.Outfit);
    checkParts("Tops", Tops, look.Tops, defaults.Tops);
    checkParts("Bottoms", Bottoms, look.Bottoms, defaults.Bottoms);
    checkParts("Shoes", Shoes, look.Shoes, defaults.Shoes);
    checkParts("Hair", Hairs, look.Hair, defaults.Hair);
    checkParts("Glasses", Glasses, look.Glasses, defaults.Glasses);
    checkParts("Hat", Hats, look.Hat, defaults.Hat);
    checkParts("Mask", Masks, look.Mask, defaults.Mask);
    // Face and hair colour have no "none" choice, so their lowest value is 0.
    check("FaceTexture", look.FaceTexture, defaults.FaceTexture, 0, kFaceTextures);
    // Without the store data the palette size is unknown and the hair colour stays unchecked.
    if (GameStoresData* stores = GameStoresData::Instance()) {
        check("HairColor", look.HairColor, defaults.HairColor, 0, static_cast<int>(stores->HairColors.size()));
    }
    if (!outside.empty()) {
        engine::Debug::LogWarning("CharacterCustomization: the look holds values outside what the model has (" + outside +
                                  "); the default ones are used.");
    }
}

void CharacterCustomization::ApplyCustomData(std::shared_ptr<CharacterCustomData> d) {
    if (!d) {
        engine::Debug::LogError(
            "CharacterCustomization::ApplyCustomData() : Custom data can not be null!, applying default data..");
        d = std::make_shared<CharacterCustomData>();
    }
    // Kept in the look itself, so it is reported once and the default stays in use.
    UseDefaultsOutsideTheParts(*d);
    // Must be stored before the setters run: the separates read each other's pieces from it and
    // set_SelectedHair reads the colour.
    CustomData = d;
    // The outfit goes first. It stays on when all three separates are -1; any separate of 0 or
    // above takes it off again.
    set_SelectedOutfit(d->Outfit);
    set_SelectedTops(d->Tops);
    set_SelectedBottoms(d->Bottoms);
    set_SelectedShoes(d->Shoes);
    set_SelectedGlasses(d->Glasses);
    int hair = -1;
    // Head pieces follow the body because the outfit setter may have put the profile's ones on.
    // The mask comes after the hat, so it wins if the record holds both, and hair is used only
    // when it holds neither.
    if (!CoversHead(d->Outfit)) {
        set_SelectedHat(d->Hat);
        set_SelectedMask(d->Mask);
        if (d->Hat == -1 && d->Mask == -1) hair = d->Hair;
    } else {
        set_SelectedHat(-1);
        set_SelectedMask(-1);
    }
    set_SelectedHair(hair);
    set_SelectedFaceTexture(d->FaceTexture);
    // A female model in a head-covering outfit, with no hat or mask in the record, gets hair piece
    // 0 in place of the -1 set above.
    if (!IsMale && d->Hat == -1 && d->Mask == -1 && CoversHead(d->Outfit)) set_SelectedHair(0);
}

void CharacterCustomization::ApplyDefaultData() { ApplyCustomData(std::make_shared<CharacterCustomData>()); }

void CharacterCustomization::ApplyCustomDataJson(std::string_view json) {
    auto look = engine::JsonUtility::FromJson<CharacterCustomData>(json);
    if (!look) {
        engine::Debug::LogWarning("CharacterCustomization: a received look could not be read (" + look.error +
                                  "); showing the default look.");
        ApplyDefaultData();
        return;
    }
    // The parsed look moves into a record of its own, which ApplyCustomData can correct in place
    // and keep.
    ApplyCustomData(std::make_shared<CharacterCustomData>(*look));
}
