#pragma once
// A prop that breaks once: under any damage, when the player rolls into it, or when its own body
// hits something faster than 5 m/s. The prop's collider and body go at once; at the end of the
// frame its broken version (an inactive child) is set free and shown, OnBroken is raised and the
// whole prop is destroyed.
#include "platform/core/Action.h"
#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/packages/character/Damage.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

class vBreakableObject : public engine::MonoBehaviour, public engine::character::IDamageReceiver {
public:
    engine::Ref<engine::Transform> brokenObject;
    bool breakOnPlayerRoll = true;
    bool breakOnCollision = true;
    float maxVelocityToBreak = 5.0f;  // the collision test uses kBreakSpeed
    engine::Event<> OnBroken;
    bool isBroken = false;

    static constexpr float kBreakSpeed = 5.0f;

    void Start() override;
    void TakeDamage(const engine::character::Damage& damage, bool hitReaction = true) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void StartBreak();
    engine::Coroutine BreakObjet();

    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Rigidbody> _rigidBody;
};
