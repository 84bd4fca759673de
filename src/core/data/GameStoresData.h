#pragma once
// The shop prices (data asset "Game-Stores-Data"): weapons and their ammunition, every
// clothing, hair and face item of both characters, and the hair colour palette. Car prices
// are in the car catalogue.
#include <string>
#include <vector>

#include "core/common/DataAsset.h"
#include "core/profile/PlayerData.h"
#include "core/profile/WeaponType.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonRecord.h"
#include "platform/math/Color.h"

struct ItemPricing {
    std::string ItemId;
    bool IsPremium = false;  // priced in gold, else in cash
    int Price = 0;
    int DefaultAmount = 0;   // ammunition a weapon comes with, or one ammunition purchase adds
};
ENGINE_JSON_RECORD(ItemPricing, ItemId, IsPremium, Price, DefaultAmount)

struct WeaponAmmoPricing {
    WeaponType Type = WeaponType::Melee;
    ItemPricing Pricing;
};
ENGINE_JSON_RECORD(WeaponAmmoPricing, Type, Pricing)

struct CharacterOutfitStoreData {
    std::vector<ItemPricing> Outfits, Tops, Bottoms, Shoes, Glasses, Hats, Masks, Hair, FaceTexture;
};
ENGINE_JSON_RECORD(CharacterOutfitStoreData, Outfits, Tops, Bottoms, Shoes, Glasses, Hats, Masks, Hair, FaceTexture)

class GameStoresData : public ZQ::DataAsset<GameStoresData> {
public:
    static constexpr const char* ResourcePath = "Game-Stores-Data";
    static constexpr const char* AssetName = "GameStoresData object";

    std::vector<ItemPricing> Weapons;
    std::vector<WeaponAmmoPricing> WeaponsAmmo;
    CharacterOutfitStoreData VozudiOutfits;
    CharacterOutfitStoreData RerirOutfits;
    std::vector<engine::Color> HairColors;

    // First match in list order, exact text; the empty record when nothing matches.
    static ItemPricing GetWeaponPricing(const std::string& weaponItemId);
    static ItemPricing GetWeaponAmmoPricing(WeaponType weaponType);
    static ItemPricing GetOutfitPrice(const std::string& itemId, Character character);
    static ItemPricing GetTopsPrice(const std::string& itemId, Character character);
    static ItemPricing GetBottomsPrice(const std::string& itemId, Character character);
    static ItemPricing GetShoesPrice(const std::string& itemId, Character character);
    static ItemPricing GetGlassesPrice(const std::string& itemId, Character character);
    static ItemPricing GetHatPrice(const std::string& itemId, Character character);
    static ItemPricing GetMaskPrice(const std::string& itemId, Character character);
    static ItemPricing GetHaircutPrice(const std::string& itemId, Character character);
    static ItemPricing GetFaceTexturePrice(const std::string& itemId, Character character);

private:
    static ItemPricing Find(const std::vector<ItemPricing>& list, const std::string& itemId);
    static ItemPricing FindPart(std::vector<ItemPricing> CharacterOutfitStoreData::*list, const std::string& itemId,
                                Character character);
};
ENGINE_JSON_RECORD(GameStoresData, Weapons, WeaponsAmmo, VozudiOutfits, RerirOutfits, HairColors)
