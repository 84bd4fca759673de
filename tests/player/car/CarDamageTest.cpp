#include <gtest/gtest.h>

#include "PlayerCarFixture.h"
#include "platform/input/TouchControls.h"
#include "platform/packages/character/Damage.h"
#include "platform/physics/SphereCollider.h"
#include "player/car/CarDamageListener.h"
#include "player/car/CarDamageReceiver.h"

using namespace engine;
using carstest::PlayerCarTest;

namespace {

using CarDamageTest = PlayerCarTest;

bool Shown(const Ref<GameObject>& effect) { return effect && effect->activeSelf(); }

// Something near a blast that takes damage: a sphere with a receiver that counts.
class Target : public MonoBehaviour, public character::IDamageReceiver {
public:
    int taken = 0, hits = 0;
    void TakeDamage(const character::Damage& damage, bool) override {
        taken += damage.damageValue;
        ++hits;
    }
};

Target* TargetAt(Vector3 position) {
    GameObject* go = GameObject::Create("Target");
    go->transform()->set_position(position);
    go->AddComponent<SphereCollider>()->set_radius(0.3f);
    go->AddComponent<SphereCollider>()->set_radius(0.2f);  // two colliders, one receiver
    return go->AddComponent<Target>();
}

// A 300-point car smokes at half, catches fire at a quarter and explodes 10 s later, or at once
// when its health runs out while it burns. Negative damage is refused.
TEST_F(CarDamageTest, HealthGoesThroughSmokeAndFireToTheExplosion) {
    CarController* car = Spawn();
    Frames(2);
    CarDamageHandler* damage = Damage(car);
    ASSERT_EQ(damage->CurrentHealthPoints, 300);
    damage->TakeDamage(149);
    EXPECT_FALSE(Shown(damage->Smoke));
    damage->TakeDamage(1);
    EXPECT_TRUE(Shown(damage->Smoke));
    ExpectLog(LogType::Warning, "CarDamageHandler: negative damage (-500) to YOU_Car-01(Clone) refused.");
    damage->TakeDamage(-500);
    EXPECT_EQ(damage->CurrentHealthPoints, 150);
    damage->TakeDamage(75);
    EXPECT_TRUE(damage->IsOnFire);
    EXPECT_TRUE(Shown(damage->Fire));
    StepSeconds(9.9f, kStep);
    EXPECT_FALSE(damage->isExplode);
    StepSeconds(0.2f, kStep);
    EXPECT_TRUE(damage->isExplode);
    EXPECT_TRUE(Shown(damage->DestroyedCar));

    CarController* other = Spawn("Cars/Car-02", {30, 0.2f, 0});
    Frames(2);
    CarDamageHandler* second = Damage(other);
    second->TakeDamage(225);
    ASSERT_TRUE(second->IsOnFire);
    second->TakeDamage(75);
    Frames(1);
    EXPECT_TRUE(second->isExplode);
}

// Collisions cost DamageMultiplayer points per unit of impact speed from MinimumCollisionForce
// on; a weapon hit on the body costs a quarter of its amount, truncated.
TEST_F(CarDamageTest, CollisionsAndWeaponHitsCostTheirShare) {
    CarController* car = Spawn();
    Frames(2);
    CarDamageHandler* damage = Damage(car);
    GameObject* wall = Box("Wall", {0, 1, 50}, {10, 2, 1})->gameObject();
    Collision hit;
    hit.collider = wall->GetComponent<Collider>();
    hit.contacts.resize(1);
    hit.relativeVelocity = {0, 0, 0.4f};
    damage->OnCollision(hit);
    EXPECT_EQ(damage->CurrentHealthPoints, 300);
    hit.relativeVelocity = {0, 0, 10};
    damage->OnCollision(hit);
    EXPECT_EQ(damage->CurrentHealthPoints, 280);
    hit.contacts.clear();
    damage->OnCollision(hit);
    EXPECT_EQ(damage->CurrentHealthPoints, 280);

    character::Damage shot;
    shot.damageValue = 30;
    car->transform()->Find("Body")->gameObject()->GetComponent<CarDamageReceiver>()->TakeDamage(shot);
    EXPECT_EQ(damage->CurrentHealthPoints, 273);
}

// A crash into a wall at speed, again and again, wears the car through smoke and fire to its
// explosion and wreck; with nobody near, the wreck goes too.
TEST_F(CarDamageTest, CrashesIntoAWallAtSpeedEndInTheExplosionAndWreck) {
    Box("Wall", {0, 1.5f, 60}, {30, 3, 2});
    CarController* car = Spawn();
    Frames(2);
    Ref<CarDamageHandler> damage = Damage(car);
    Ref<GameObject> carObject = car->gameObject();
    bool smokeFirst = false;
    int crashes = 0;
    while (!damage->IsOnFire && crashes < 20) {
        car->rigid->set_velocity({});
        car->rigid->set_angularVelocity({});
        car->transform()->SetPositionAndRotation({0, 0.2f, 0}, Quaternion::identity());
        Frames(20);
        const int before = damage->CurrentHealthPoints;
        TouchControls::PressButton("Gas");
        for (int i = 0; i < 500 && damage->CurrentHealthPoints == before; ++i) Frames(1);
        TouchControls::ReleaseButton("Gas");
        ++crashes;
        if (Shown(damage->Smoke) && !damage->IsOnFire) smokeFirst = true;
    }
    EXPECT_TRUE(smokeFirst);
    ASSERT_TRUE(damage->IsOnFire);
    EXPECT_GT(crashes, 2);
    StepSeconds(10.1f, kStep);
    ASSERT_TRUE(damage);
    EXPECT_TRUE(damage->isExplode);
    EXPECT_TRUE(Shown(damage->DestroyedCar));
    EXPECT_EQ(damage->transform()->parent(), nullptr);
    EXPECT_FALSE(carObject);  // the player's car is gone, its wreck stays
    StepSeconds(9.0f, kStep);
    EXPECT_TRUE(damage);
    StepSeconds(2.0f, kStep);
    EXPECT_FALSE(damage);
}

// The blast hurts each receiver in reach once, by BlastRadius / distance * ExplosivePower; one at
// the very centre takes a bounded hit (as from MinimumBlastDistance); one out of reach none.
TEST_F(CarDamageTest, BlastDamageFallsWithDistanceAndStaysBounded) {
    CarController* car = Spawn();
    Frames(2);
    CarDamageHandler* damage = Damage(car);
    const Vector3 center = damage->transform()->position();
    Target* near = TargetAt(center + Vector3{3, 0, 0});
    Target* atCenter = TargetAt(center);
    Target* far = TargetAt(center + Vector3{0, 0, 7});
    Frames(1);
    damage->Explode(0);
    Frames(2);
    EXPECT_EQ(near->taken, 33);  // 5 / 3 * 20, truncated
    EXPECT_EQ(near->hits, 1);
    EXPECT_EQ(atCenter->taken, 200);
    EXPECT_EQ(far->hits, 0);
}

// The explosion kills the player only when it is the car the player sits in: health 0, the car
// hidden, the on-dead event 5 s later, then the exit. Another player car exploding while the
// player drives is removed like a car left on foot.
TEST_F(CarDamageTest, TheExplosionKillsThePlayerOnlyInTheCarThePlayerSitsIn) {
    carstest::FakeDriver* driver = LocalDriver(true);
    CarController* parked = Spawn("Cars/Car-02", {20, 0.2f, 0});
    Frames(2);
    CarController* driven = Spawn("Cars/Car-01", {-20, 0.2f, 0});
    Object::Destroy(driven->GetComponent<EnterExitCar>());  // the fake entry counts the exits
    Frames(1);
    driven->gameObject()->AddComponent<carstest::FakeExit>();
    carstest::FakeExit::exits = 0;
    Frames(2);
    ASSERT_EQ(CarController::LocalPlayerCar.get(), driven);

    Ref<GameObject> parkedObject = parked->gameObject();
    Damage(parked)->Explode(0);
    Frames(3);
    EXPECT_FALSE(parkedObject);
    EXPECT_EQ(driver->health, 100.0f);

    Ref<GameObject> drivenObject = driven->gameObject();
    Damage(driven)->Explode(0);
    Frames(3);
    EXPECT_EQ(driver->health, 0.0f);
    EXPECT_FALSE(drivenObject->activeSelf());
    StepSeconds(4.9f, kStep);
    EXPECT_EQ(driver->deaths, 0);
    StepSeconds(0.2f, kStep);
    EXPECT_EQ(driver->deaths, 1);
    EXPECT_EQ(carstest::FakeExit::exits, 0);
    StepSeconds(0.2f, kStep);
    EXPECT_EQ(carstest::FakeExit::exits, 1);
    Frames(1);
    EXPECT_FALSE(drivenObject);
}

}  // namespace
