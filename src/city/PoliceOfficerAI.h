#pragma once
// PoliceOfficerAI: a character on foot who hunts one target with a navigation agent and shoots
// it with a pistol: the officer each police car carries, and the story's gang members. Each
// frame: back to its car while the player sits in a car; chase while the target is between the
// attack and chase distances; stand, turn and shoot when it is within the attack distance and in
// sight, twelve shots to a magazine and a timed reload. The agent only plans; the animator is
// fed the agent's local velocity and the body is put where the agent is.
#include <string>

#include "city/NpcHealth.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorIKReceiver.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/packages/character/Damage.h"
#include "platform/physics/Physics.h"

namespace Tolvek::PoliceSystem {

class VDM_AICarController;

class PoliceOfficerAI : public engine::MonoBehaviour,
                        public engine::character::IDamageReceiver,
                        public engine::AnimatorIKReceiver {
public:
    bool ApplyBuiltInRootMotion = false;
    NpcType NpcBehavior = NpcType::Police;
    engine::Ref<engine::NavMeshAgent> NavigationAgent;
    engine::Ref<engine::Animator> CharacterAnimator;
    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::Transform> Head;
    engine::Ref<engine::Transform> LeftHandIk;
    float SightDistance = 30.0f;
    float ChaseDistance = 30.0f;
    std::string TargetTag = "Player";
    engine::Ref<engine::AudioSource> AttackSound;
    engine::Ref<engine::GameObject> AttackEffect;  // the muzzle flash, shown anew with each shot
    engine::Ref<engine::Transform> GunBarrel;
    engine::Ref<engine::Transform> AimTarget;
    int Damage = 10;
    float AttackDistance = 25.0f;
    float MinTimeBetweenBullets = 0.8f;
    float MaxTimeBetweenBullets = 1.2f;
    float LockOnTargetDamping = 1.0f;
    int MaxBullets = 12;
    int PlayerLayer = engine::Physics::DefaultRaycastLayers;
    engine::Ref<VDM_AICarController> MyPoliceCar;
    bool isReloading = false;
    int bullets = 0;
    float timeBetweenBullets = 0.8f;
    float attackTimer = 0.0f;
    engine::Vector3 lookAtTargetPosition;
    engine::Vector3 lookAtPosition;
    float lookAtWeight = 0.0f;
    engine::Vector2 smoothDeltaPosition;
    engine::Vector2 velocity;
    float distanceToTarget = 0.0f;
    bool targetInSight = false;
    engine::Ref<NpcHealth> npcHealth;
    engine::Vector3 RayCastingOffset;
    engine::Ref<engine::Transform> Spine;
    engine::Quaternion initRotation;
    engine::Ray shoot;
    bool shouldMove = false;
    bool facingTarget = false;

    static const int StartMoving, VelocityX, VelocityY, ShootIndexID, ReloadIndexID, SetGunDown, ShootingPoseID;

    void SetTarget(engine::Transform* target);
    void TakeDamage(const engine::character::Damage& damage, bool hitReaction = true) override;
    void ResetSpineRotation();
    void Chase();
    void LookAtTarget();
    engine::Coroutine Attack();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnAnimatorIK(int layerIndex) override;

private:
    void ReturnToCar();
    void SightTest();
    void HitTest();
    // Smooths the agent's offset into the animator's velocity; true when the body should move.
    bool Locomotion();
    bool Dead() const { return npcHealth && npcHealth->Dead; }
};

}  // namespace Tolvek::PoliceSystem
