/*
 * Turns collisions and weapon damage into a burning, exploding car and its wreck. OnCollision and
 * the Damage overload both end in TakeDamage(int), which lowers the health and calls ShowEffects;
 * at a quarter of full health that lights the fuse through Explode. The Explosion coroutine then
 * hurts the surroundings, detaches this object from the car as the wreck, and leaves FarDestroy
 * polling until the player is far away. This is offline behaviour: in an online room Awake
 * destroys the object.
 */
#include "player/car/CarDamageHandler.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/contracts/ILocalCharacter.h"
#include "platform/core/Debug.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/car/CarController.h"
#include "player/car/ICarExit.h"
#include "player/car/ILocalCarDriver.h"
#include "player/car/OnlineRoom.h"

using namespace engine;

namespace {

// The local player's character as a component, or null.
Component* LocalCharacter() { return dynamic_cast<Component*>(ILocalCharacter::Local()); }

// Distance from position to the local player: its car while it drives, else its character;
// without a local player, farther than anything.
float DistanceFromPlayer(const Vector3& position) {
    ILocalCharacter* local = ILocalCharacter::Local();
    const Component* from =
        local && local->SeatedInCar() ? static_cast<Component*>(CarController::LocalPlayerCar.get()) : LocalCharacter();
    if (!from) return std::numeric_limits<float>::infinity();
    return Vector3::Distance(position, from->transform()->position());
}

}  // namespace

void CarDamageHandler::Awake() {
    if (ZQ::InOnlineRoom()) {
        HealthPoints = 300;
        CurrentHealthPoints = 300;
        // TakesNoDamage and Explode test for the room again, which refuses anything that arrives
        // before the object is gone.
        Object::Destroy(gameObject());
        return;
    }
    // Looked up through the root now, because Explosion later detaches this object. The flag keeps
    // the result even after the car is destroyed.
    networkedCar = transform()->root()->gameObject()->GetComponent<CarController>();
    isNetworkedCarFound = static_cast<bool>(networkedCar);
    ResetDamageState();
}

void CarDamageHandler::OnEnable() { UpdateEffect(); }

bool CarDamageHandler::TakesNoDamage() const { return ZQ::InOnlineRoom() || carBehavior == CarBehavior::Police; }

void CarDamageHandler::OnCollision(const Collision& collision) {
    if (carBehavior == CarBehavior::Player && networkedCar && !networkedCar->IsLocalPlayer) return;
    if (TakesNoDamage() || collision.contactCount() == 0) return;
    const float impact = collision.relativeVelocity.magnitude();
    if (impact < MinimumCollisionForce) return;
    const GameObject* other = collision.collider ? collision.collider->gameObject() : nullptr;
    // CollisionLayer is a bit mask: an object on layer 8 counts when the bit of value 256 is set.
    // Without a collider the test is skipped and the hit counts.
    if (other && (CollisionLayer & (1 << other->layer())) == 0) return;
    // The fraction is dropped: an impact of 12.5 with a multiplier of 1.5 is 18.75 and costs 18
    // points.
    TakeDamage(static_cast<int>(impact * DamageMultiplayer));
}

void CarDamageHandler::TakeDamage(const character::Damage& damage, bool /*hitReaction*/) {
    if (TakesNoDamage()) return;
    TakeDamage(damage.damageValue);
}

void CarDamageHandler::TakeDamage(int amount) {
    if (TakesNoDamage()) return;
    if (amount < 0) {
        Debug::LogWarning("CarDamageHandler: negative damage (" + std::to_string(amount) + ") to " +
                          transform()->root()->gameObject()->name() + " refused.");
        return;
    }
    const bool ownHealth = (carBehavior == CarBehavior::Player && networkedCar && networkedCar->IsLocalPlayer) ||
                           carBehavior == CarBehavior::Traffic;
    // For cars outside these two cases the amount is not subtracted, but the effects are still
    // checked.
    if (ownHealth) CurrentHealthPoints -= amount;
    // Once the car burns its fuse is already running, so more damage changes just the health until
    // that reaches 0, which replaces the fuse with an explosion without delay.
    if (!IsOnFire) {
        ShowEffects();
    } else if (CurrentHealthPoints <= 0) {
        Explode(0.0f);
    }
}

void CarDamageHandler::ShowEffects() {
    // With 100 full points, 50 brings smoke and 25 brings fire. The lower limit is tested first,
    // so a drop from 60 to 20 goes straight to fire without switching smoke on.
    if (static_cast<float>(CurrentHealthPoints) <= static_cast<float>(HealthPoints) * 0.25f) {
        IsOnFire = true;
        if (Fire) Fire->SetActive(true);
        Explode(ExplosionTimer);
    } else if (static_cast<float>(CurrentHealthPoints) <= static_cast<float>(HealthPoints) * 0.5f) {
        if (Smoke) Smoke->SetActive(true);
    }
}

void CarDamageHandler::UpdateEffect() {
    if (TakesNoDamage()) return;
    ShowEffects();
}

void CarDamageHandler::ResetDamageState() {
    CurrentHealthPoints = HealthPoints;
    isExplode = false;
    for (GameObject* effect : {Smoke.get(), Fire.get(), DestroyedCar.get()})
        if (effect) effect->SetActive(false);
}

void CarDamageHandler::Explode(float timer) {
    if (ZQ::InOnlineRoom() || isExplode) return;
    // Ends a fuse that is still counting, so two explosions do not run side by side. Since
    // isExplode turns true after the wait, a shorter timer can still replace a longer one.
    StopAllCoroutines();
    StartCoroutine(Explosion(timer));
}

bool CarDamageHandler::LocalPlayerInThisCar() const {
    const ILocalCharacter* local = ILocalCharacter::Local();
    return local && local->SeatedInCar() && networkedCar && networkedCar.get() == CarController::LocalPlayerCar.get();
}

Coroutine CarDamageHandler::Explosion(float timer) {
    co_await WaitForSeconds{timer};
    // Set before the blast and OnExplode, so damage they send back here cannot call Explode again
    // and stop this routine halfway.
    isExplode = true;
    if (GameObject* effect = ExplosionEffect) {
        GameObject* shown = Object::Instantiate(effect);
        shown->SetActive(true);
        shown->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    }
    if (UseExplosionBlast) Blast();
    OnExplode.Invoke();

    // The car must be found before SetParent below, since a detached object is its own root.
    // Traffic takes the direct parent, the other kinds the root.
    Transform* parent = transform()->parent();
    // A handle: the car may go while the routine waits.
    Ref<GameObject> car = carBehavior == CarBehavior::Traffic ? (parent ? parent->gameObject() : nullptr)
                                                              : transform()->root()->gameObject();
    // Detached so that the wreck and this routine outlive the car, which is hidden or destroyed
    // further down.
    transform()->SetParent(nullptr, true);
    if (DestroyedCar) DestroyedCar->SetActive(true);
    if (carBehavior == CarBehavior::Player && !isNetworkedCarFound) {
        ResetDamageState();
        gameObject()->SetActive(false);
        co_return;
    }
    co_await NextFrame{};
    if (carBehavior == CarBehavior::Player && LocalPlayerInThisCar()) {
        auto* driver = dynamic_cast<ILocalCarDriver*>(LocalCharacter());
        if (driver) driver->SetCurrentHealth(0.0f);
        if (car) car->SetActive(false);
        // Health drops to 0 and the car is hidden at once, RaiseOnDead follows after 5 s, and the
        // exit and destruction come at about 5.2 s. The driver is looked up again after the wait
        // because the character may have gone.
        co_await WaitForSeconds{5.0f};
        // Online there is no respawn service to tell.
        driver = dynamic_cast<ILocalCarDriver*>(LocalCharacter());
        if (driver && !ZQ::InOnlineRoom()) driver->RaiseOnDead();
        co_await WaitForSeconds{0.2f};
        if (car) {
            // The exit has to run while the car still exists, so it comes before Destroy.
            if (auto* exit = car->GetComponent<ICarExit>()) exit->GetOut();
            Object::Destroy(car.get());
        }
        InvokeRepeating(&CarDamageHandler::FarDestroy, 0.0f, 1.0f);
    } else if (carBehavior == CarBehavior::Player) {
        if (car) Object::Destroy(car.get());
        // This wreck stays for at least 10 s and is then checked once a second; in the branch
        // above the checks start without that delay.
        InvokeRepeating(&CarDamageHandler::FarDestroy, 10.0f, 1.0f);
    } else if (carBehavior == CarBehavior::Traffic) {
        if (car) car->SetActive(false);
        InvokeRepeating(&CarDamageHandler::FarDestroy, 10.0f, 1.0f);
    }
}

void CarDamageHandler::Blast() {
    const Vector3 center = transform()->position();
    std::vector<character::IDamageReceiver*> hurt;
    for (Collider* collider : Physics::OverlapSphere(center, BlastRadius, ExplosionBlastLayer)) {
        // The push comes before the receiver check, so bodies that take no damage are moved too.
        if (AddBlastForce) {
            if (Rigidbody* body = collider->attachedRigidbody())
                body->AddExplosionForce(BlastForceAmount, center, BlastRadius);
        }
        GameObject* target = collider->gameObject();
        auto* receiver = target->GetComponent<character::IDamageReceiver>();
        // One hit per receiver, however many of its colliders the blast reaches.
        if (!receiver || std::find(hurt.begin(), hurt.end(), receiver) != hurt.end()) continue;
        hurt.push_back(receiver);
        // Measured to the target's transform, not to the nearest point of its collider. The
        // minimum puts a floor under the divisor below.
        const float distance =
            std::max(Vector3::Distance(center, target->transform()->position()), MinimumBlastDistance);
        character::Damage damage;
        // Damage falls with distance: radius 10 and power 50 give 100 at distance 5 and 50 at
        // distance 10. The clamp keeps the value within the range of int before the cast.
        damage.damageValue = static_cast<int>(Mathf::Clamp(BlastRadius / distance * ExplosivePower, 0.0f, 1.0e6f));
        damage.hitPosition = Vector3{};
        damage.ignoreDefense = false;
        damage.activeRagdoll = false;
        damage.staminaBlockCost = 0.0f;
        damage.staminaRecoveryDelay = 0.0f;
        damage.sender = transform();
        receiver->TakeDamage(damage, true);
    }
}

void CarDamageHandler::FarDestroy() {
    // Without a local player the distance is infinite, so the wreck goes at the first check. At
    // exactly the limit it stays.
    if (DistanceFromPlayer(transform()->position()) <= WreckRemovalDistance) return;
    CancelInvoke(&CarDamageHandler::FarDestroy);
    Object::Destroy(gameObject());
}
