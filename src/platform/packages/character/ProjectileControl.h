#pragma once
// A bullet: moved by its rigid body, it sweeps a ray in each physics step along the way it flew
// since the last one and the way it is about to fly, so however fast it goes it never passes
// through a thin wall. The first collider hit on
// the hit layers (not the shooter's, not an ignored tag) ends it: a damage receiver there takes
// the damage, lowered linearly from DropOffStart to nothing at DropOffEnd by the distance flown.
// Trigger volumes let it pass, except one whose own object takes damage (a character whose body
// is a trigger). It is destroyed on hit or at the end of its life.
#include <string>
#include <vector>

#include "platform/core/Action.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/packages/character/Damage.h"
#include "platform/physics/Physics.h"

namespace engine::character {

// Whether a shot stops at this collider: any solid one, and a trigger only where its own object
// takes damage. The aim of a shooter follows the same rule as its bullets.
bool StopsShots(const Collider& collider);

class ProjectileControl : public MonoBehaviour {
public:
    Damage damage;  // damageValue: the full damage
    Ref<Transform> shooterTransform;
    std::vector<std::string> ignoreTags;
    int hitLayer = ~0;
    Vector3 startPosition;
    bool damageByDistance = true;
    float DropOffStart = 8.0f;
    float DropOffEnd = 50.0f;
    float destroyLife = 5.0f;
    Event<const RaycastHit&> onCastCollider;

    // The damage after flying distance.
    int DamageAt(float distance) const;

    void Start() override;
    void FixedUpdate() override;

private:
    bool Ignored(const RaycastHit& hit) const;
    bool done_ = false;
    Vector3 lastPosition_;
};

}  // namespace engine::character
