#pragma once
// NpcHealth: health, armour, hits and death of the city's characters (walking pedestrians,
// officers on foot, gang members). A hit makes a civilian run for 5 to 8 s; a lethal hit or a
// car running it down plays the death, reports the crime, may leave a pickup, and 4 s later
// the character is reset and deactivated, which hands it back to its pool. Gang members stay
// dead.
//
// A character run down by a car is marked dead like a shot one, so a corpse neither takes
// hits nor reports a second crime before its reset; a death while the scene's crime manager
// is hidden reports nothing. A civilian's flight from shots ends with its death and resumes
// with its reset.
#include <vector>

#include "city/AnimationState.h"
#include "city/MovePath.h"
#include "city/NpcType.h"
#include "city/Passersby.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/packages/character/Damage.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"


class NpcHealth : public engine::MonoBehaviour {
public:
    int MaxHealth = 100;
    int MaxArmor = 100;
    bool Dead = false;
    NpcType npcType = NpcType::Civilian;
    engine::Ref<engine::AudioClip> deathsound;
    engine::Ref<engine::AudioClip> hitSound;
    int DistanceToRemove = 50;
    engine::Ref<engine::AudioSource> npcAudioSource;
    int health = 0;
    int armor = 0;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Animator> animator;
    engine::Ref<MovePath> path;
    engine::Ref<Passersby> passer;
    bool isRagdollActive = false;
    std::vector<engine::Ref<engine::Rigidbody>> Rigidbodys;
    std::vector<engine::Ref<engine::Collider>> Colliders;

    static constexpr float ResetAfter = 4.0f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // A pedestrian whose body is a trigger is run down on entering a car's solid colliders.
    void OnTriggerEnter(engine::Collider* other) override;

    void TakeDamage(const engine::character::Damage& damage);
    int DamageAfterBlock(int damageValue);
    void Die();
    void ResetNPC();
    bool ReadyToActivate(engine::Transform* sourceObj, engine::Transform* targetObj, float distance) const;

private:
    void Death();
    void SetPlayerState(const std::string& animationName, bool isTrigger, AnimationState state);
    void DisableRagdoll(bool active, bool optimizationCall);
    void MakePlayerWalkAfterRunaway();
    engine::Collider* OwnCollider() const;
    void HitByCar(engine::GameObject* other, engine::Rigidbody* body);
};
