/*
 * Damage, a rolling player and a hard collision all lead to StartBreak, which lets the first one
 * through and starts the coroutine that swaps the prop for its broken version.
 */
#include "player/extras/vBreakableObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/packages/character/ThirdPersonController.h"
#include "platform/physics/Collision.h"

void vBreakableObject::Start() {
    _collider = GetComponent<engine::Collider>();
    _rigidBody = GetComponent<engine::Rigidbody>();
}

void vBreakableObject::TakeDamage(const engine::character::Damage&, bool) { StartBreak(); }

void vBreakableObject::OnTriggerStay(engine::Collider* other) {
    // The stay callback is used so that a roll begun when already inside the trigger still counts.
    if (!breakOnPlayerRoll || isBroken || !other || !other->gameObject()->CompareTag("Player")) return;
    auto* controller = other->GetComponentInParent<engine::character::ThirdPersonController>();
    if (controller && controller->isRolling) StartBreak();
}

void vBreakableObject::OnCollisionEnter(const engine::Collision&) {
    // The comparison is strict, so exactly 5 does not break the prop.
    if (breakOnCollision && _rigidBody && _rigidBody->velocity().magnitude() > kBreakSpeed) StartBreak();
}

void vBreakableObject::StartBreak() {
    if (isBroken) return;
    // Set before the coroutine starts, so several hits in one frame cause one break.
    isBroken = true;
    StartCoroutine(BreakObjet());
}

engine::Coroutine vBreakableObject::BreakObjet() {
    if (_rigidBody) engine::Object::Destroy(_rigidBody.get());
    if (_collider) engine::Object::Destroy(_collider.get());
    co_await engine::WaitForEndOfFrame{};
    if (brokenObject) {
        // Detached first, because destroying the prop below would take its children with it.
        brokenObject->SetParent(nullptr);
        brokenObject->gameObject()->SetActive(true);
    }
    OnBroken.Invoke();
    engine::Object::Destroy(gameObject());
}
