/*
 * Steers one armed character from a decision made each frame in Update. Update measures the
 * distance, runs SightTest and then picks chasing, standing to shoot or going back to the car;
 * Chase gives the navigation agent its destination, and LateUpdate copies the agent's planned
 * position to the body. Attack is a coroutine that spends a bullet or reloads, and while
 * isReloading is set Update returns at once, so no new decision is made. The flags facingTarget
 * and shouldMove carry the outcome on to OnAnimatorIK, which sets the gaze and the left hand.
 */
#include "city/PoliceOfficerAI.h"

#include <algorithm>
#include <cmath>

#include "city/VDM_AICarController.h"
#include "core/contracts/ILocalCharacter.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/packages/character/ThirdPersonController.h"
#include "platform/physics/Collider.h"

namespace Tolvek::PoliceSystem {

const int PoliceOfficerAI::StartMoving = engine::Animator::StringToHash("StartMoving");
const int PoliceOfficerAI::VelocityX = engine::Animator::StringToHash("VelocityX");
const int PoliceOfficerAI::VelocityY = engine::Animator::StringToHash("VelocityY");
const int PoliceOfficerAI::ShootIndexID = engine::Animator::StringToHash("Shoot");
const int PoliceOfficerAI::ReloadIndexID = engine::Animator::StringToHash("Reload");
const int PoliceOfficerAI::SetGunDown = engine::Animator::StringToHash("SetGunDown");
const int PoliceOfficerAI::ShootingPoseID = engine::Animator::StringToHash("Shooting-Pose");

namespace {
constexpr float kBackInWithin = 3.0f;
constexpr float kSightRayLength = 1000.0f;
constexpr float kPoliceAimHeight = 0.9f;
// Compared with the y part of a quaternion, which for a turn about the vertical axis is the sine
// of half the angle: 0.04 means about 4.6 degrees to either side.
constexpr float kFacingWithin = 0.04f;
constexpr float kMovingAbove = 0.5f;
constexpr float kSmoothing = 0.15f;
constexpr float kReloadStart = 1.0f;
constexpr float kReloadEnd = 0.8f;
constexpr float kLookAtTurnRate = 6.28f;
const int kReloadState = engine::Animator::StringToHash("reload_pistol");

// The local player's character, when there is one.
engine::Component* LocalCharacter() { return dynamic_cast<engine::Component*>(ILocalCharacter::Local()); }

bool LocalSeatedInCar() {
    const ILocalCharacter* local = ILocalCharacter::Local();
    return local && local->SeatedInCar();
}

// Gives 0 when there is no local character or it has no controller, so the health check in Update
// holds fire then too.
float LocalHealth() {
    engine::Component* local = LocalCharacter();
    const auto* body = local ? local->GetComponent<engine::character::ThirdPersonController>() : nullptr;
    return body ? body->currentHealth : 0.0f;
}

void Trigger(engine::Animator* animator, int id) {
    if (animator) animator->SetTrigger(id);
}
}  // namespace

void PoliceOfficerAI::Awake() {
    NavigationAgent = GetComponent<engine::NavMeshAgent>();
    CharacterAnimator = GetComponent<engine::Animator>();
    // The agent must not move the transform itself: LateUpdate does that from nextPosition, and
    // Locomotion needs the gap between the two to work out the velocity.
    if (NavigationAgent) NavigationAgent->updatePosition = false;
    bullets = MaxBullets;
    npcHealth = GetComponent<NpcHealth>();
}

void PoliceOfficerAI::Start() {
    initRotation = transform()->rotation();
    if (NpcBehavior == NpcType::GangMember) {
        // The player seated in a car is no one to shoot at on foot: no target until the story
        // gives one.
        engine::Component* local = LocalCharacter();
        if (local && local->gameObject()->activeInHierarchy() && !LocalSeatedInCar()) SetTarget(local->transform());
    }
    timeBetweenBullets = engine::Random::Range(MinTimeBetweenBullets, MaxTimeBetweenBullets);
}

// The destination is sent only to an active agent standing on the mesh. Otherwise just Target is
// stored, and Chase can send the position later, since it renews the destination on each call.
void PoliceOfficerAI::SetTarget(engine::Transform* target) {
    Target = target;
    if (target && NavigationAgent && NavigationAgent->isActiveAndEnabled() && NavigationAgent->isOnNavMesh())
        NavigationAgent->SetDestination(target->position());
}

void PoliceOfficerAI::TakeDamage(const engine::character::Damage& damage, bool /*hitReaction*/) {
    if (npcHealth) npcHealth->TakeDamage(damage);
}

void PoliceOfficerAI::ResetSpineRotation() {
    if (Spine) Spine->set_rotation(initRotation);
}

void PoliceOfficerAI::Update() {
    if (ApplyBuiltInRootMotion || isReloading || !Target || Dead()) return;
    if (LocalSeatedInCar()) {
        ReturnToCar();
        return;
    }
    distanceToTarget = engine::Vector3::Distance(transform()->position(), Target->position());
    SightTest();
    // With the default 25 and 30, a target at 27 is chased and one at 20 in sight is shot at. One
    // at 20 out of sight, or one at 35, falls to the last branch, which just ends the shooting
    // pose.
    if (AttackDistance < distanceToTarget && distanceToTarget <= ChaseDistance) {
        if (NavigationAgent) NavigationAgent->set_enabled(true);
        if (CharacterAnimator) CharacterAnimator->SetBool(ShootingPoseID, false);
        Chase();
    } else if (distanceToTarget <= AttackDistance && targetInSight) {
        if (NavigationAgent) {
            NavigationAgent->updatePosition = false;
            // Switching the agent off pins the officer in place: LateUpdate skips an inactive
            // agent, and moving below comes out false. The chase branch switches it on again.
            NavigationAgent->set_enabled(false);
        }
        LookAtTarget();
        if (CharacterAnimator) CharacterAnimator->SetBool(ShootingPoseID, facingTarget);
        if (engine::Time::time - attackTimer > timeBetweenBullets && facingTarget && LocalHealth() > 0.0f) {
            StartCoroutine(Attack());
            // Range(0, 2) gives 0 or 1, so about half the time the damage test is skipped and the
            // player is not hurt.
            if (engine::Random::Range(0, 2) == 1) HitTest();
        }
    } else if (CharacterAnimator) {
        CharacterAnimator->SetBool(ShootingPoseID, false);
    }
    const bool moving = Locomotion() && NavigationAgent && NavigationAgent->isActiveAndEnabled();
    if (CharacterAnimator) {
        CharacterAnimator->SetBool(StartMoving, moving || !facingTarget);
        CharacterAnimator->SetFloat(VelocityX, velocity.x);
        CharacterAnimator->SetFloat(VelocityY, velocity.y);
    }
    if (Head && NavigationAgent) lookAtTargetPosition = NavigationAgent->steeringTarget() + transform()->forward();
}

void PoliceOfficerAI::ReturnToCar() {
    // Without its car the officer has nowhere to go back to.
    if (!MyPoliceCar) return;
    // The car becomes the target so that Chase walks the officer there. Closer than 3 units the
    // car takes over, and the method ends before the agent gets another destination.
    Target = MyPoliceCar->transform();
    distanceToTarget = engine::Vector3::Distance(transform()->position(), Target->position());
    if (CharacterAnimator && CharacterAnimator->GetCurrentAnimatorStateInfo(0).IsName("Shooting_Pistol_Pose"))
        CharacterAnimator->SetTrigger(SetGunDown);
    if (distanceToTarget < kBackInWithin) {
        MyPoliceCar->GetOfficerIn(transform());
        return;
    }
    if (NavigationAgent) NavigationAgent->set_enabled(true);
    if (CharacterAnimator) CharacterAnimator->SetBool(ShootingPoseID, false);
    Chase();
}

void PoliceOfficerAI::SightTest() {
    engine::Vector3 aim = Target->position() + RayCastingOffset;
    if (NpcBehavior == NpcType::Police) aim += RayCastingOffset + engine::Vector3{0.0f, kPoliceAimHeight, 0.0f};
    const engine::Vector3 origin = GunBarrel ? GunBarrel->position() : transform()->position();
    engine::RaycastHit hit;
    // The first collider on the ray decides: a wall in between carries another tag, so the target
    // counts as hidden.
    if (engine::Physics::Raycast(origin, aim - origin, hit, kSightRayLength) && distanceToTarget < SightDistance)
        targetInSight = hit.collider && hit.collider->gameObject()->CompareTag(TargetTag);
}

bool PoliceOfficerAI::Locomotion() {
    if (!NavigationAgent) return false;
    const engine::Vector3 world = NavigationAgent->nextPosition() - transform()->position();
    const engine::Vector2 offset{engine::Vector3::Dot(transform()->right(), world),
                                 engine::Vector3::Dot(transform()->forward(), world)};
    const float dt = engine::Time::deltaTime;
    // Smooths out jitter over about 0.15 s: a frame of 0.03 s moves the average 0.2 of the way to
    // the new offset, and a frame of 0.15 s or longer takes it whole.
    smoothDeltaPosition = engine::Vector2::Lerp(smoothDeltaPosition, offset, std::min(1.0f, dt / kSmoothing));
    // Offset divided by frame time gives a speed: 0.03 units in 0.03 s is 1 unit per second. When
    // dt is 0 the division is skipped and the old velocity stays.
    if (dt > 1e-5f) velocity = {smoothDeltaPosition.x / dt, smoothDeltaPosition.y / dt};
    return velocity.magnitude() > kMovingAbove && NavigationAgent->remainingDistance() > NavigationAgent->radius();
}

void PoliceOfficerAI::Chase() {
    if (!Target || isReloading) return;
    if (NavigationAgent && NavigationAgent->isActiveAndEnabled() && NavigationAgent->isOnNavMesh())
        NavigationAgent->SetDestination(Target->position());
    shouldMove = Locomotion();
    if (CharacterAnimator) {
        CharacterAnimator->SetBool(StartMoving, shouldMove);
        CharacterAnimator->SetFloat(VelocityX, velocity.x);
        CharacterAnimator->SetFloat(VelocityY, velocity.y);
    }
}

void PoliceOfficerAI::LookAtTarget() {
    engine::Vector3 direction = Target->position() - transform()->position();
    direction.y = 0.0f;
    // A target straight above or below gives no direction to turn to: the officer keeps facing
    // the way it does.
    const engine::Quaternion current = transform()->rotation();
    const engine::Quaternion look =
        direction.sqrMagnitude() > 1e-8f ? engine::Quaternion::LookRotation(direction) : current;
    // Measured before this frame's turn, so the flag turns true on the call after the one that
    // brought the body round.
    facingTarget = std::fabs((look * engine::Quaternion::Inverse(current)).y) <= kFacingWithin;
    if (CharacterAnimator) CharacterAnimator->SetBool(StartMoving, !facingTarget);
    transform()->set_rotation(engine::Quaternion::Slerp(current, look, engine::Time::deltaTime * LockOnTargetDamping));
}

// Stamps the timer, then either fires or reloads. With a magazine of 12, twelve calls fire and the
// thirteenth finds no bullet and starts the reload. A new random gap is drawn after each shot, so
// the rhythm varies.
engine::Coroutine PoliceOfficerAI::Attack() {
    attackTimer = engine::Time::time;
    if (isReloading) co_return;
    if (bullets > 0) {
        --bullets;
        Trigger(CharacterAnimator.get(), ShootIndexID);
        if (AttackSound) AttackSound->Play();
        if (AttackEffect) {
            AttackEffect->SetActive(false);
            AttackEffect->SetActive(true);
        }
        timeBetweenBullets = engine::Random::Range(MinTimeBetweenBullets, MaxTimeBetweenBullets);
        co_return;
    }
    // Set before the first wait, so that Update and Chase stay out until the last line clears it.
    isReloading = true;
    co_await engine::WaitForSeconds{kReloadStart};
    Trigger(CharacterAnimator.get(), ReloadIndexID);
    // An animator without the reload state would never leave the wait.
    if (CharacterAnimator && CharacterAnimator->HasState(1, kReloadState)) {
        // The animator may need some frames to act on the trigger, so entry into the state is
        // awaited first; waiting only for its end could pass at once. Both tests also let go if
        // the animator is gone.
        co_await engine::WaitUntil{[this] {
            return !CharacterAnimator || CharacterAnimator->GetCurrentAnimatorStateInfo(1).IsName("reload_pistol");
        }};
        co_await engine::WaitWhile{[this] {
            return CharacterAnimator && CharacterAnimator->GetCurrentAnimatorStateInfo(1).IsName("reload_pistol");
        }};
    }
    bullets = MaxBullets;
    co_await engine::WaitForSeconds{kReloadEnd};
    isReloading = false;
}

void PoliceOfficerAI::HitTest() {
    const engine::Vector3 origin = GunBarrel ? GunBarrel->position() : transform()->position();
    shoot = engine::Ray(origin, Target->position() - transform()->position());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(shoot, hit, AttackDistance, PlayerLayer) || !hit.collider) return;
    engine::GameObject* struck = hit.collider->gameObject();
    if (!struck->CompareTag(TargetTag)) return;
    auto* receiver = struck->GetComponent<engine::character::IDamageReceiver>();
    if (!receiver) return;
    engine::character::Damage damage;
    damage.damageValue = Damage;
    damage.hitPosition = hit.point;
    damage.ignoreDefense = false;
    damage.activeRagdoll = false;
    damage.staminaBlockCost = 0.0f;
    damage.staminaRecoveryDelay = 0.0f;
    damage.sender = transform();
    receiver->TakeDamage(damage, true);
}

void PoliceOfficerAI::LateUpdate() {
    // The body follows the agent; then, while aiming, the spine turns to the aim point.
    if (NavigationAgent && NavigationAgent->isActiveAndEnabled() && !ApplyBuiltInRootMotion)
        transform()->set_position(NavigationAgent->nextPosition());
    if (facingTarget && !Dead() && Spine && AimTarget)
        Spine->LookAt(AimTarget->position(), transform()->up());
}

void PoliceOfficerAI::OnAnimatorIK(int /*layerIndex*/) {
    if (!CharacterAnimator) return;
    const float dt = engine::Time::deltaTime;
    if (Head) {
        lookAtTargetPosition.y = Head->position().y;
        const engine::Vector3 head = Head->position();
        // The gaze turns by at most 6.28 radians a second, about one full circle: a frame of 0.02
        // s allows roughly 0.126 radians, or 7 degrees. The infinite last argument leaves the
        // distance free to change at once.
        lookAtPosition = head + engine::Vector3::RotateTowards(lookAtPosition - head, lookAtTargetPosition - head,
                                                                dt * kLookAtTurnRate, engine::Mathf::Infinity);
        lookAtWeight = engine::Mathf::MoveTowards(lookAtWeight, 1.0f, dt);
        CharacterAnimator->SetLookAtWeight(lookAtWeight, 0.2f, 0.5f, 0.7f, 0.5f);
        CharacterAnimator->SetLookAtPosition(lookAtPosition);
    }
    if (LeftHandIk) {
        // A weight of 0 leaves the left hand to the animation, as during a reload, when it has to
        // follow the reload clip.
        const float weight = !isReloading && facingTarget && shouldMove ? 1.0f : 0.0f;
        CharacterAnimator->SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, weight);
        CharacterAnimator->SetIKRotationWeight(engine::AvatarIKGoal::LeftHand, weight);
        CharacterAnimator->SetIKPosition(engine::AvatarIKGoal::LeftHand, LeftHandIk->position());
        CharacterAnimator->SetIKRotation(engine::AvatarIKGoal::LeftHand, LeftHandIk->rotation());
    }
}

}  // namespace Tolvek::PoliceSystem
