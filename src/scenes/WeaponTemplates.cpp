/*
 * Builds the weapons a player can hold from constant tables, and derives the weapon list and the
 * inventory items from those same tables, so their ids and clip sizes cannot drift apart.
 * Registration files a builder under each path, and the object is made only when that path is
 * asked for. A gun refers to its projectile by path alone, so the two templates meet through that
 * key. A separate step reads the weapon list to fill the player's profile with whatever weapons it
 * lacks.
 */
#include "scenes/WeaponTemplates.h"

#include <algorithm>

#include "core/data/GameStoresData.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/packages/character/HitBox.h"
#include "platform/packages/character/MeleeWeapon.h"
#include "platform/packages/character/ProjectileControl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/weapons/vShooterWeapon.h"
#include "scenes/PlayerShotRelay.h"

namespace ZQ::Scenes {
namespace {
using engine::GameObject;
using engine::character::WeaponType;

// The path does double duty: it is the template's key, and its text from the ninth character on
// names the object, so "Weapons/Rocket" gives "Rocket". A path that does not start with "Weapons/"
// would yield a wrong name.
struct Projectile {
    const char* path;
    float mass;
    float radius;
    bool gravity;
};
constexpr Projectile kBullet{"Weapons/Bullet", 0.02f, 0.02f, false};
constexpr Projectile kGrenade{"Weapons/Grenade-Shell", 0.4f, 0.06f, true};
constexpr Projectile kRocket{"Weapons/Rocket", 2.0f, 0.08f, false};

// One row of the firearm table. The registered builders keep a reference to their row and read it
// on a later call, so rows must live as long as the program, as those of the constant table do.
struct Firearm {
    const char* weaponId;
    int itemId;
    WeaponType type;
    int clipSize;
    float shootFrequency;
    int damage;
    int projectilesPerShot;
    float velocity;
    // Only the path of this projectile reaches the gun; mass, radius and gravity are used when the
    // projectile itself is built.
    const Projectile* projectile;
    const char* fireClip;
    bool automatic;
    float moveSetID;
    float upperBodyID;
    int reloadID;
    bool hidesProjectile;  // a visible round (the rocket) is hidden when fired
};

// Store order; item 1 is the bat.
const Firearm kFirearms[] = {
    {"weapon_pistol", 2, WeaponType::Pistol, 12, 0.3f, 20, 1, 380.0f, &kBullet, "Weapons/Shot-Light", false, 1, 1, 1, false},
    {"weapon_rifle", 3, WeaponType::AssaultRifle, 30, 0.1f, 15, 1, 380.0f, &kBullet, "Weapons/Shot-Light", true, 2, 2, 2, false},
    {"weapon_grenade", 4, WeaponType::Grenade, 1, 1.0f, 80, 1, 18.0f, &kGrenade, "Weapons/Launch", false, 3, 3, 3, false},
    {"weapon_shotgun", 5, WeaponType::Shotgun, 6, 0.8f, 12, 8, 300.0f, &kBullet, "Weapons/Shot-Heavy", false, 2, 4, 4, false},
    {"weapon_rocket", 6, WeaponType::RocketLauncher, 1, 1.5f, 100, 1, 60.0f, &kRocket, "Weapons/Launch", false, 4, 5, 5, true},
};
// The bat has no clip and fires nothing, so it stays out of the firearm table, and each list and
// the registration add it by hand.
constexpr const char* kBat = "weapon_bat";
constexpr int kBatItem = 1;

// Both the template key and the path stored in the inventory item come from here, which keeps an
// item pointing at a template that exists.
std::string PathOf(const char* weaponId) { return std::string("Weapons/") + weaponId; }

GameObject* Child(GameObject* parent, const char* name, engine::Vector3 localPosition) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->set_localPosition(localPosition);
    return child;
}

// The collider is a trigger, so a round reports what it touches instead of pushing it. Gravity
// comes from the table: the grenade shell falls in an arc, while bullets and rockets get no pull.
GameObject* BuildProjectile(const Projectile& p) {
    GameObject* go = GameObject::Create(p.path + 8);  // the name after "Weapons/"
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->set_mass(p.mass);
    body->set_useGravity(p.gravity);
    auto* ball = go->AddComponent<engine::SphereCollider>();
    ball->set_radius(p.radius);
    ball->set_isTrigger(true);
    go->AddComponent<engine::character::ProjectileControl>();
    return go;
}

// Copies one table row into the weapon component, then hangs the model and its aiming and hand
// points below the object. The points are children of the model, so they move with it.
GameObject* BuildFirearm(const Firearm& f) {
    GameObject* go = GameObject::Create(f.weaponId);
    auto* gun = go->AddComponent<vShooterWeapon>();
    gun->WeaponId = f.weaponId;
    gun->WeaponType = f.type;
    gun->clipSize = f.clipSize;
    gun->Ammo = f.clipSize;  // a full clip
    gun->shootFrequency = f.shootFrequency;
    gun->automaticWeapon = f.automatic;
    gun->Damage = f.damage;
    gun->projectilesPerShot = f.projectilesPerShot;
    gun->velocity = f.velocity;
    // This must equal the key under which RegisterWeaponTemplates files the projectile; both read
    // the same path field.
    gun->projectile = f.projectile->path;
    gun->moveSetID = f.moveSetID;
    gun->upperBodyID = f.upperBodyID;
    gun->attackID = 0.0f;
    gun->reloadID = f.reloadID;
    // Equipping uses the reload number as well, so the shotgun has 4 for both.
    gun->equipID = f.reloadID;
    gun->ignoreTags = {"Player"};
    gun->headTrackOffset = {0.0f, 0.0f};
    gun->headTrackOffsetCrouch = {0.0f, -5.0f};
    GameObject* model = Child(go, "Model", {0.0f, 0.0f, 0.0f});
    gun->WeaponRoot = model->transform();
    gun->muzzle = Child(model, "Muzzle", {0.0f, 0.05f, 0.35f})->transform();
    gun->aimReference = Child(model, "AimReference", {0.0f, 0.05f, 0.0f})->transform();
    gun->handIKTarget = Child(model, "HandIKTarget", {-0.05f, 0.0f, 0.2f})->transform();
    gun->handIKTargetMale = Child(model, "HandIKTargetMale", {-0.05f, 0.0f, 0.22f})->transform();
    // Only the rocket's row sets this; the other guns get no round object.
    if (f.hidesProjectile) {
        gun->projectileToHide = Child(model, "Round", {0.0f, 0.05f, 0.45f});
        gun->projectileToHideDelay = 0.5f;
    }
    gun->source = go->AddComponent<engine::AudioSource>();
    gun->fireClip = engine::Resources::Load<engine::AudioClip>(f.fireClip);
    gun->emptyClip = engine::Resources::Load<engine::AudioClip>("Weapons/Empty-Clip");
    gun->reloadClip = engine::Resources::Load<engine::AudioClip>("Weapons/Reload");
    // The relay sits on the gun's own object and is called through the shot event, so the weapon
    // component needs no knowledge of it.
    gun->onShot.AddListener(engine::Bind(go->AddComponent<PlayerShotRelay>(), &PlayerShotRelay::Relay));
    return go;
}

// The hit box is put on the model and also entered in the weapon's own list, through which the
// weapon knows it.
GameObject* BuildBat() {
    GameObject* go = GameObject::Create(kBat);
    auto* bat = go->AddComponent<engine::character::MeleeWeapon>();
    bat->WeaponType = WeaponType::Melee;
    bat->damage.damageValue = 35;
    bat->attackID = 1;
    bat->movesetID = 1.0f;
    bat->staminaCost = 15.0f;
    GameObject* model = Child(go, "Model", {0.0f, 0.0f, 0.0f});
    bat->WeaponRoot = model->transform();
    auto* tip = Child(model, "HitBox", {0.0f, 0.0f, 0.6f})->AddComponent<engine::character::HitBox>();
    tip->radius = 0.25f;
    bat->hitBoxes.emplace_back(tip);
    return go;
}
}  // namespace

// The list is built on the first call and kept, so the returned reference stays valid. It holds
// the bat first and then the firearms in table order.
const std::vector<WeaponTemplate>& WeaponTemplates() {
    static const std::vector<WeaponTemplate> all = [] {
        std::vector<WeaponTemplate> list{{kBat, kBatItem, WeaponType::Melee}};
        for (const Firearm& f : kFirearms) list.push_back({f.weaponId, f.itemId, f.type});
        return list;
    }();
    return all;
}

// Makes a fresh list on each call. Firearms carry their clip size as "AmmoCount", 30 for the
// rifle, while the bat carries no attributes.
std::vector<engine::character::Item> WeaponItems() {
    std::vector<engine::character::Item> items;
    items.push_back({kBatItem, kBat, PathOf(kBat), 0.5f, {}});
    for (const Firearm& f : kFirearms) items.push_back({f.itemId, f.weaponId, PathOf(f.weaponId), 0.5f, {{"AmmoCount", f.clipSize}}});
    return items;
}

void RegisterWeaponTemplates() {
    for (const Projectile* p : {&kBullet, &kGrenade, &kRocket})
        engine::Resources::RegisterTemplate(p->path, [p] { return BuildProjectile(*p); });
    engine::Resources::RegisterTemplate(PathOf(kBat), BuildBat);
    // Capturing by reference is sound here because f names an element of the static table, not a
    // copy that ends with the loop.
    for (const Firearm& f : kFirearms)
        engine::Resources::RegisterTemplate(PathOf(f.weaponId), [&f] { return BuildFirearm(f); });
}

// Does nothing until a profile is loaded. Weapons already owned are matched by id and left as they
// are, so a repeated call adds no duplicates and resets no ammunition. The cast carries the type
// over by its number, so both enums must number the weapon types alike.
void OwnEveryWeapon() {
    if (!PlayerDataManager::Data) return;
    auto& owned = PlayerDataManager::Data->Weapons;
    for (const WeaponTemplate& t : WeaponTemplates()) {
        const bool has = std::any_of(owned.begin(), owned.end(), [&](const WeaponData& w) { return w.WeaponId == t.WeaponId; });
        if (!has)
            owned.push_back({t.WeaponId, t.ItemId, GameStoresData::GetWeaponPricing(t.WeaponId).DefaultAmount,
                             static_cast<::WeaponType>(t.Type)});
    }
    PlayerDataManager::SaveData();
}

}  // namespace ZQ::Scenes
