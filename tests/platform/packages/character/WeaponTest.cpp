/*
 * Checks equipping, firing, reloading and bullet damage with a pistol and bullets built from
 * templates in code. The item manager creates the weapon from the held item's template and the
 * shooter manager then exposes it as its right-hand weapon. A shot sends a bullet from the muzzle
 * towards the aim point, and targets record the damage they take. The clip count lives in the
 * item, not in the weapon object, while the reserve is the weapon's TotalAmmo. Equipping, the fire
 * rate and bullet flight all take simulated time, so tests must step between actions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CharacterScene.h"
#include "platform/packages/character/AmmoDisplay.h"
#include "platform/packages/character/ItemManager.h"
#include "platform/packages/character/ProjectileControl.h"
#include "platform/packages/character/ShooterManager.h"
#include "platform/physics/SphereCollider.h"

using namespace engine;
using namespace engine::character;

namespace {

// A target that notes every damage it takes.
class Dummy : public MonoBehaviour, public IDamageReceiver {
public:
    // One entry per hit, so a test sees both a missing and a doubled one.
    std::vector<int> taken;
    void TakeDamage(const Damage& damage, bool) override { taken.push_back(damage.damageValue); }
};

class WeaponTest : public engine::testing::CharacterTest {
protected:
    // Registers the templates before any test body runs, because items and weapons refer to them
    // by path alone.
    WeaponTest() {
        Resources::RegisterTemplate("Tests/Bullet", [] {
            GameObject* go = GameObject::Create("Bullet");
            auto* body = go->AddComponent<Rigidbody>();
            // Without gravity the bullet flies straight at the aim point, so the tests can work
            // out distances and lanes by plain geometry.
            body->set_useGravity(false);
            body->set_mass(0.1f);
            auto* ball = go->AddComponent<SphereCollider>();
            ball->set_radius(0.02f);
            // As a trigger the bullet does not push what it meets.
            ball->set_isTrigger(true);
            go->AddComponent<ProjectileControl>();
            return go;
        });
        Resources::RegisterTemplate("Tests/Pistol", [] {
            GameObject* go = GameObject::Create("Pistol");
            auto* gun = go->AddComponent<ShooterWeapon>();
            gun->WeaponType = WeaponType::Pistol;
            gun->clipSize = 12;
            gun->shootFrequency = 0.25f;
            gun->Damage = 40;
            gun->projectile = "Tests/Bullet";
            GameObject* muzzle = GameObject::Create("Muzzle");
            // The muzzle is a child of the gun, so it follows the hand once the gun is equipped.
            // Its world position is only worth reading after that.
            muzzle->transform()->SetParent(go->transform(), false);
            muzzle->transform()->set_localPosition({0, 0, 0.3f});
            gun->muzzle = muzzle->transform();
            return go;
        });
    }

    // A shooter on the ground at the origin, facing +z, holding the pistol (item 1).
    ThirdPersonController* Shooter() {
        Ground();
        ThirdPersonController* c = Character("Shooter", {0, 0, 0});
        // The equipped object is expected to end up under the child with this name.
        GameObject* hand = GameObject::Create("RightHand");
        hand->transform()->SetParent(c->transform(), false);
        hand->transform()->set_localPosition({0.3f, 1.4f, 0.2f});
        auto* items = c->gameObject()->AddComponent<ItemManager>();
        items->items.push_back(Item{1, "Pistol", "Tests/Pistol", 0.5f, {{"AmmoCount", 12}}});
        items->items.push_back(Item{2, "Knife", "Tests/Missing", 0.5f, {}});
        c->gameObject()->AddComponent<ShooterManager>();
        return c;
    }
    static Dummy* Target(const std::string& name, Vector3 center, Vector3 size) {
        return Block(name, center, size)->gameObject()->AddComponent<Dummy>();
    }
    // Steps past the equip animation before asking for the weapon. The result is null if equipping
    // did not succeed, so callers check it before use.
    ShooterWeapon* Equipped(ThirdPersonController* c) {
        c->GetComponent<ItemManager>()->EquipItemByID(1);
        StepSeconds(0.6f);
        return c->GetComponent<ShooterManager>()->rWeapon.get();
    }
};

TEST_F(WeaponTest, EquipsAndUnequipsByIdThroughTheEquipWindow) {
    ThirdPersonController* c = Shooter();
    auto* items = c->GetComponent<ItemManager>();
    auto* shooter = c->GetComponent<ShooterManager>();
    Step(2);
    EXPECT_EQ(items->GetWeaponType(1), WeaponType::Pistol);
    // An id that is not held still gets an answer, Melee, rather than an error.
    EXPECT_EQ(items->GetWeaponType(7), WeaponType::Melee);
    items->EquipItemByID(7);  // not held: nothing changes
    EXPECT_EQ(items->CurrentItemId, -1);

    items->EquipItemByID(1);
    // The id changes at once, but the object appears only later in the equip animation: after 0.3
    // s there is still none, after 0.6 s it is in the hand.
    EXPECT_EQ(items->CurrentItemId, 1);
    Step();
    EXPECT_TRUE(c->IsAnimatorTag("IsEquipping"));
    StepSeconds(0.3f);
    EXPECT_TRUE(c->IsAnimatorTag("IsEquipping"));
    EXPECT_EQ(items->equippedObject(), nullptr);
    StepSeconds(0.3f);
    EXPECT_FALSE(c->IsAnimatorTag("IsEquipping"));
    GameObject* pistol = items->equippedObject();
    ASSERT_NE(pistol, nullptr);
    EXPECT_EQ(pistol->transform()->parent()->gameObject()->name(), "RightHand");
    EXPECT_EQ(shooter->rWeapon.get(), pistol->GetComponent<ShooterWeapon>());
    EXPECT_EQ(shooter->rWeapon->root.get(), c->transform());
    EXPECT_EQ(shooter->rWeapon->ammoCount(), 12);

    // A Ref turns null when its object is destroyed, so it can be tested afterwards, where the raw
    // pointer would dangle.
    Ref<GameObject> held(pistol);
    items->UnequipItemByID(1);
    EXPECT_EQ(items->CurrentItemId, -1);
    // The manager lets go of the weapon immediately; the object itself is gone after the next
    // step.
    EXPECT_EQ(shooter->rWeapon.get(), nullptr);
    Step();
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{});
}

TEST_F(WeaponTest, FiresAtItsRate) {
    ThirdPersonController* c = Shooter();
    ShooterWeapon* gun = Equipped(c);
    ASSERT_NE(gun, nullptr);
    int shots = 0;
    gun->onShot.AddListener([&] { ++shots; });
    auto* shooter = c->GetComponent<ShooterManager>();
    // With 0.25 s between shots, holding fire for a second shoots at 0, 0.25, 0.5 and 0.75 s: four
    // shots, leaving 12 - 4 = 8 rounds.
    for (int frame = 0; frame < 60; ++frame) {  // one second held
        shooter->Shoot({0, 1.4f, 50});
        Step();
    }
    EXPECT_EQ(shots, 4);
    EXPECT_EQ(gun->ammoCount(), 8);
}

TEST_F(WeaponTest, BulletsHitAt5And40MetresWithTheFallOffAndNeverPassAThinWall) {
    ThirdPersonController* c = Shooter();
    ShooterWeapon* gun = Equipped(c);
    ASSERT_NE(gun, nullptr);
    auto* shooter = c->GetComponent<ShooterManager>();
    const Vector3 muzzle = gun->muzzle->position();
    // Lanes to the right and left of the muzzle line; each target's face at the distance named.
    Dummy* near = Target("Near", {muzzle.x + 3, muzzle.y, muzzle.z + 5 + 0.25f}, {1, 1, 0.5f});
    // Adding half the target's 0.5 m depth puts its front face, not its centre, at the stated
    // distance.
    Dummy* far = Target("Far", {muzzle.x - 6, muzzle.y, muzzle.z + 40 + 0.25f}, {1, 1, 0.5f});
    Block("ThinWall", {muzzle.x + 8, muzzle.y, muzzle.z + 20}, {2, 2, 0.02f});  // on the line to Hidden
    Dummy* hidden = Target("Hidden", {muzzle.x + 12, muzzle.y, muzzle.z + 30}, {2, 2, 0.5f});
    // The half second lets the bullet arrive and also outlasts the 0.25 s between shots, so the
    // next call is not refused.
    auto shootAt = [&](Vector3 point) {
        shooter->Shoot(point);
        StepSeconds(0.5f);
    };
    shootAt({muzzle.x + 3, muzzle.y, muzzle.z + 5});
    shootAt({muzzle.x - 6, muzzle.y, muzzle.z + 40});
    // One step now carries the bullet past both the 0.02 m wall and the target behind it. Checking
    // only where it lands would miss them, so the whole path has to be tested.
    gun->velocity = 5000.0f;  // 100 m a physics step
    shootAt({muzzle.x + 12, muzzle.y, muzzle.z + 30});
    // Within the fall-off start, full damage; the far lane's 40.45 m from the muzzle keep
    // 1 - (40.45 - 8) / 42 of it: 9.1, so 9.
    EXPECT_EQ(near->taken, std::vector<int>{40});
    EXPECT_EQ(far->taken, std::vector<int>{9});
    EXPECT_TRUE(hidden->taken.empty());
    // No bullet is left over, whether it hit a target or the wall.
    EXPECT_TRUE(Object::FindObjectsOfType<ProjectileControl>().empty());
}

// A trigger volume is no target: the bullet flies through it, and through one whose damage
// receiver sits on a parent (a zone round a car). A character whose own body is a trigger
// takes the shot and shields what stands behind it.
TEST_F(WeaponTest, BulletsPassTriggerVolumesButStopAtABodyThatIsATriggerAndTakesDamage) {
    ThirdPersonController* c = Shooter();
    ShooterWeapon* gun = Equipped(c);
    ASSERT_NE(gun, nullptr);
    auto* shooter = c->GetComponent<ShooterManager>();
    const Vector3 muzzle = gun->muzzle->position();
    struct Lane {
        float x;
        bool bodyIsTarget;  // the trigger's own object takes damage
    };
    // The first lane's body only has a damage receiver on its parent, so the target behind is hit.
    // In the second the body takes damage itself and stops the bullet.
    for (const Lane lane : {Lane{3.0f, false}, Lane{-3.0f, true}}) {
        SCOPED_TRACE(lane.x);
        const Vector3 at{muzzle.x + lane.x, muzzle.y, muzzle.z};
        Block("Zone", {at.x, at.y, at.z + 3}, {1, 1, 0.5f})->set_isTrigger(true);
        Dummy* owner = Target("Owner", {at.x, at.y, at.z + 5}, {3, 3, 0.2f});
        owner->GetComponent<BoxCollider>()->set_enabled(false);  // takes damage only through its child
        BoxCollider* body = Block("Body", {at.x, at.y, at.z + 6}, {1, 1, 0.5f});
        body->set_isTrigger(true);
        Dummy* hitBody = lane.bodyIsTarget ? body->gameObject()->AddComponent<Dummy>() : nullptr;
        // Keeps the world position, so the body stays in its place in the lane under its new
        // parent.
        if (!lane.bodyIsTarget) body->transform()->SetParent(owner->transform(), true);
        Dummy* behind = Target("Behind", {at.x, at.y, at.z + 7 + 0.25f}, {1, 1, 0.5f});
        shooter->Shoot({at.x, at.y, at.z + 7});
        StepSeconds(0.5f);
        EXPECT_TRUE(owner->taken.empty());
        if (hitBody) {
            EXPECT_EQ(hitBody->taken, std::vector<int>{40});
        }
        // The aim point is sqrt(3² + 7²) = 7.6 m from the muzzle, inside the 8 m of full damage,
        // so a hit counts the whole 40.
        EXPECT_EQ(behind->taken, lane.bodyIsTarget ? std::vector<int>{} : std::vector<int>{40});
    }
}

TEST_F(WeaponTest, ReloadMovesTheReserveIntoTheClip) {
    ThirdPersonController* c = Shooter();
    auto* display = GameObject::Create("Ammo")->AddComponent<AmmoDisplay>();
    ShooterWeapon* gun = Equipped(c);
    ASSERT_NE(gun, nullptr);
    auto* shooter = c->GetComponent<ShooterManager>();
    int reloads = 0;
    gun->onReload.AddListener([&] { ++reloads; });
    // The clip has room for 12 - 3 = 9 but the reserve holds only 5, so all of it moves: 8 in the
    // clip, 0 left.
    gun->item->GetItemAttribute("AmmoCount")->value = 3;
    gun->TotalAmmo = 5;
    shooter->ReloadWeapon();
    EXPECT_EQ(gun->ammoCount(), 8);
    EXPECT_EQ(gun->TotalAmmo, 0);
    // Read without a step in between, so the reload itself has to refresh the text.
    EXPECT_EQ(display->text, "8 / 0");
    Step();
    EXPECT_TRUE(c->IsAnimatorTag("Reload"));
    shooter->ReloadWeapon();  // an empty reserve: nothing
    EXPECT_EQ(reloads, 1);
    // An empty clip with a reserve reloads on the next shot instead of firing; with neither, clicks.
    gun->item->GetItemAttribute("AmmoCount")->value = 0;
    gun->TotalAmmo = 20;
    int shots = 0, empties = 0;
    gun->onShot.AddListener([&] { ++shots; });
    gun->onEmptyClip.AddListener([&] { ++empties; });
    // The 20 in reserve fill the clip to 12 and leave 8. The call is spent on reloading, so no
    // shot is counted.
    shooter->Shoot({0, 1.4f, 50});
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(gun->ammoCount(), 12);
    EXPECT_EQ(gun->TotalAmmo, 8);
    gun->item->GetItemAttribute("AmmoCount")->value = 0;
    gun->TotalAmmo = 0;
    // Waits out the time between shots, so that the next call is not turned down for coming too
    // soon.
    StepSeconds(0.3f);
    shooter->Shoot({0, 1.4f, 50});
    EXPECT_EQ(empties, 1);
    EXPECT_EQ(shots, 0);
    // The clip lives in the item: unequipping and equipping again keeps it.
    gun->item->GetItemAttribute("AmmoCount")->value = 5;
    // This destroys the object gun points to, so from here on only the newly created weapon may be
    // used.
    c->GetComponent<ItemManager>()->UnequipItemByID(1);
    ShooterWeapon* again = Equipped(c);
    EXPECT_EQ(again->ammoCount(), 5);
    c->GetComponent<ItemManager>()->UnequipItemByID(1);
    Step();
    EXPECT_EQ(display->text, "");
}

TEST_F(WeaponTest, DamageFallsOffLinearlyBetweenItsDistances) {
    ProjectileControl p;
    p.damage.damageValue = 40;
    // Full damage up to 8 m, none from 50 m on, linear over the 42 m between. At 29 m half is
    // left, 40 * (1 - 21 / 42) = 20. At 40 m it is 9.52, which rounds to 10.
    const std::pair<float, int> cases[] = {{0.0f, 40}, {8.0f, 40}, {29.0f, 20}, {40.0f, 10}, {50.0f, 0}, {80.0f, 0}};
    for (auto [distance, expected] : cases) EXPECT_EQ(p.DamageAt(distance), expected) << distance;
    p.damageByDistance = false;
    EXPECT_EQ(p.DamageAt(80.0f), 40);
}

// An item whose object carries no equipment is a melee weapon, and says so once.
TEST_F(WeaponTest, AnItemWithoutEquipmentIsMeleeLoggedOnce) {
    ThirdPersonController* c = Shooter();
    Resources::RegisterTemplate("Tests/Plain", [] { return GameObject::Create("Plain"); });
    auto* items = c->GetComponent<ItemManager>();
    items->items.push_back(Item{3, "Plain", "Tests/Plain", 0.5f, {}});
    // The expected warning is announced before the calls that cause it.
    ExpectLog(LogType::Warning, "[ItemManager]::GetWeaponType(): item 3 ('Tests/Plain') has no equipment; Melee used.");
    // Three lookups but a single warning: the result for an item has to be remembered after the
    // first.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(items->GetWeaponType(3), WeaponType::Melee);
    EXPECT_EQ(log.Messages().size(), 1u);
}

// A random source that keeps drawing the aim itself cannot hold up a shot: the spread falls back
// to a fixed side, still at most the variance away.
class ParallelDraws : public ShooterWeapon {
public:
    // Mutable because the overridden draw is const.
    mutable int draws = 0;
    Vector3 aim;

protected:
    // Switches between the aim and its opposite. Both are parallel to the aim, so no draw ever
    // yields a sideways direction and a loop without a limit would never end.
    Vector3 DispersionPoint() const override {
        ++draws;
        return draws % 2 ? aim : -aim;
    }
};

TEST_F(WeaponTest, DispersionDrawsAreBounded) {
    // Two perpendicular aims, because a fixed fallback side could be parallel to one of them but
    // not to both.
    for (const Vector3 aim : {Vector3::forward(), Vector3::up()}) {
        ParallelDraws gun;
        gun.aim = aim;
        // The aim is passed with length 3, yet the result is measured from the point 50 m along
        // the unit direction, so the length must not matter.
        const Vector3 result = gun.Dispersion(aim * 3.0f, 50.0f, 2.0f);
        EXPECT_EQ(gun.draws, ShooterWeapon::kMaxDispersionDraws);
        EXPECT_LE(Vector3::Distance(result, aim * 50.0f), 2.0f + 1e-4f);
        // Normalising the zero cross product of parallel vectors could give values that are not
        // finite; the fallback has to avoid that.
        EXPECT_TRUE(std::isfinite(result.x) && std::isfinite(result.y) && std::isfinite(result.z));
    }
}

}  // namespace
