/*
 * Finds shop prices by walking the asset's lists. Weapons go straight to Find, ammunition is
 * matched by weapon type, and the clothing, hair and face getters share FindPart, which first
 * picks the character's set and then one list in it. Results are copies, so callers cannot alter
 * the asset.
 */
#include "core/data/GameStoresData.h"

ItemPricing GameStoresData::Find(const std::vector<ItemPricing>& list, const std::string& itemId) {
    for (const ItemPricing& p : list)
        if (p.ItemId == itemId) return p;
    // The empty record has price 0, so a missing item looks free; its empty ItemId tells it apart
    // from a real entry.
    return {};
}

// The member pointer names which list to search before the character's set is known. GetHatPrice
// for Vozudi, for example, searches VozudiOutfits.Hats; any character other than Vozudi uses
// RerirOutfits.
ItemPricing GameStoresData::FindPart(std::vector<ItemPricing> CharacterOutfitStoreData::*list,
                                     const std::string& itemId, Character character) {
    GameStoresData* data = Instance();
    if (!data) return {};
    const CharacterOutfitStoreData& outfits = character == Character::Vozudi ? data->VozudiOutfits : data->RerirOutfits;
    return Find(outfits.*list, itemId);
}

ItemPricing GameStoresData::GetWeaponPricing(const std::string& weaponItemId) {
    GameStoresData* data = Instance();
    return data ? Find(data->Weapons, weaponItemId) : ItemPricing{};
}

// Matches on the entry's Type alone and returns its pricing as stored, whatever ItemId that holds.
ItemPricing GameStoresData::GetWeaponAmmoPricing(WeaponType weaponType) {
    if (GameStoresData* data = Instance())
        for (const WeaponAmmoPricing& p : data->WeaponsAmmo)
            if (p.Type == weaponType) return p.Pricing;
    return {};
}

// These getters differ only in the list they name, so a new clothing category needs a list in
// CharacterOutfitStoreData and one more line here.
ItemPricing GameStoresData::GetOutfitPrice(const std::string& id, Character c) { return FindPart(&CharacterOutfitStoreData::Outfits, id, c); }
ItemPricing GameStoresData::GetTopsPrice(const std::string& id, Character c) { return FindPart(&CharacterOutfitStoreData::Tops, id, c); }
ItemPricing GameStoresData::GetBottomsPrice(const std::string& id, Character c) { return FindPart(&CharacterOutfitStoreData::Bottoms, id, c); }
ItemPricing GameStoresData::GetShoesPrice(const std::string& id, Character c) { return FindPart(&CharacterOutfitStoreData::Shoes, id, c); }
ItemPricing GameStoresData::GetGlassesPrice(const std::string& id, Character c) { return FindPart(&CharacterOutfitStoreData::Glasses, id, c); }
ItemPricing GameStoresData::GetHatPrice(const std::string& id, Character c) { return FindPart(&CharacterOutfitStoreData::Hats, id, c); }
ItemPricing GameStoresData::GetMaskPrice(const std::string& id, Character c) { return FindPart(&CharacterOutfitStoreData::Masks, id, c); }
ItemPricing GameStoresData::GetHaircutPrice(const std::string& id, Character c) { return FindPart(&CharacterOutfitStoreData::Hair, id, c); }
ItemPricing GameStoresData::GetFaceTexturePrice(const std::string& id, Character c) {
    return FindPart(&CharacterOutfitStoreData::FaceTexture, id, c);
}
