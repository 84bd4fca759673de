/*
 * Cross-checks three sources that must agree: the store's weapon list, the scene weapon templates
 * and the items of the player character. The test walks the store list, finds a template by
 * WeaponId, follows that template's ItemId to the inventory item and loads the model the item
 * names. A model with a vShooterWeapon then gets the ammo, projectile and muzzle checks, while one
 * without it must be classed as melee.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data/GameStoresData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/packages/character/EquipmentBase.h"
#include "platform/packages/character/ItemManager.h"
#include "platform/testing/EngineTest.h"
#include "player/weapons/vShooterWeapon.h"
#include "scenes/GameScenes.h"
#include "scenes/WeaponTemplates.h"

using namespace engine;

namespace {

class WeaponTemplatesTest : public engine::testing::EngineTest {
protected:
    void SetUp() override { ZQ::Scenes::RegisterGameScenes(); }
};

// Every weapon the store sells has a template and an item in the player's inventory; a firearm
// saves under its store id and comes with a full clip in its item and in its Ammo.
TEST_F(WeaponTemplatesTest, EveryStoreWeaponHasATemplateAndAnItemWithAFullClip) {
    GameObject* player = Resources::Load<GameObject>("Characters/Vozudi-Shooter");
    ASSERT_NE(player, nullptr);
    auto* items = player->GetComponent<character::ItemManager>();
    ASSERT_NE(items, nullptr);
    const auto& store = GameStoresData::Instance()->Weapons;
    // Equal sizes plus a match for each store entry below mean that no template is left over,
    // provided the store ids are distinct.
    ASSERT_EQ(store.size(), ZQ::Scenes::WeaponTemplates().size());
    for (const ItemPricing& weapon : store) {
        SCOPED_TRACE(weapon.ItemId);
        // Stays null when no template matches. The search has no break, so the last of several
        // templates with one WeaponId would be used.
        const ZQ::Scenes::WeaponTemplate* entry = nullptr;
        for (const auto& t : ZQ::Scenes::WeaponTemplates())
            if (t.WeaponId == weapon.ItemId) entry = &t;
        ASSERT_NE(entry, nullptr);
        character::Item* item = items->GetItem(entry->ItemId);
        ASSERT_NE(item, nullptr);
        GameObject* model = Resources::Load<GameObject>(item->originalObject);
        ASSERT_NE(model, nullptr);
        ASSERT_NE(model->GetComponent<character::EquipmentBase>(), nullptr);
        auto* gun = model->GetComponent<vShooterWeapon>();
        // Melee models leave the loop here, because the checks below dereference gun.
        if (!gun) {
            EXPECT_EQ(items->GetWeaponType(entry->ItemId), character::WeaponType::Melee);
            continue;
        }
        EXPECT_EQ(gun->WeaponId, weapon.ItemId);
        EXPECT_NE(items->GetWeaponType(entry->ItemId), character::WeaponType::Melee);
        ASSERT_NE(item->GetItemAttribute("AmmoCount"), nullptr);
        EXPECT_EQ(item->GetItemAttribute("AmmoCount")->value, gun->clipSize);
        EXPECT_EQ(gun->Ammo, gun->clipSize);
        EXPECT_NE(Resources::Load<GameObject>(gun->projectile), nullptr);
        EXPECT_NE(gun->muzzle.get(), nullptr);
    }
}

}  // namespace
