#pragma once
// CarDamageHandler: a car's health and its wear. Collisions and weapon hits lower it; smoke
// shows at half health, fire at a quarter, and a burning car explodes after ExplosionTimer
// seconds (at once when its health runs out), pushing and hurting what stands near and leaving
// a wreck, which goes once the player is more than 100 m away. It sits on a child object of the
// car that holds the smoke, fire and wreck. In an online room cars take no damage: the handler
// removes its own object when it is created.
#include "city/IPoliceCarDamage.h"
#include "platform/core/Action.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/packages/character/Damage.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"

class CarController;

enum class CarBehavior { Player = 0, Police = 1, Traffic = 2 };

class CarDamageHandler : public engine::MonoBehaviour,
                         public engine::character::IDamageReceiver,
                         public Tolvek::PoliceSystem::IPoliceCarDamage {
public:
    CarBehavior carBehavior = CarBehavior::Player;
    int HealthPoints = 300;
    float ExplosionTimer = 10.0f;
    int CollisionLayer = engine::Physics::AllLayers;
    float DamageMultiplayer = 2.0f;  // collision damage per unit of impact speed
    float MinimumCollisionForce = 0.5f;
    engine::Ref<engine::GameObject> Smoke, Fire, DestroyedCar, ExplosionEffect;
    bool UseExplosionBlast = true;
    int ExplosionBlastLayer = engine::Physics::AllLayers;
    float BlastRadius = 5.0f;
    float ExplosivePower = 20.0f;
    float BlastDistanceMultiplier = 0.25f;
    bool AddBlastForce = true;
    float BlastForceAmount = 800.0f;
    engine::Event<> OnExplode;
    int CurrentHealthPoints = 0;
    bool IsOnFire = false;
    engine::Ref<CarController> networkedCar;
    bool isNetworkedCarFound = false;
    bool isExplode = false;

    // Blast damage is figured from no nearer than this, so a receiver at the very centre of the
    // blast takes a bounded hit.
    static constexpr float MinimumBlastDistance = 0.5f;
    static constexpr float WreckRemovalDistance = 100.0f;

    // The damage entry. Negative amounts are refused (logged).
    void TakeDamage(int amount);
    // Weapon and blast damage: offline and not a police car, the record's amount.
    void TakeDamage(const engine::character::Damage& damage, bool hitReaction = true) override;
    void OnCollision(const engine::Collision& collision);
    // Re-derives smoke and fire from the health (a car at or below a quarter catches fire again).
    void UpdateEffect();
    // Full health, not exploded, smoke, fire and wreck hidden.
    void ResetDamageState() override;
    void Explode(float timer);
    // Removes the wreck once the player is far enough away.
    void FarDestroy();

    void Awake() override;
    void OnEnable() override;

private:
    bool TakesNoDamage() const;
    void ShowEffects();
    void Blast();
    engine::Coroutine Explosion(float timer);
    // Whether the local player sits in this car in car mode.
    bool LocalPlayerInThisCar() const;
};
