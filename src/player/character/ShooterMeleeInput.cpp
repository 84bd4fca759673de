/*
 * Adds gunplay to the melee input: aiming, firing, the scope view, turning the right arm towards
 * the aim point and the crosshair. HandleInput decides whether the character is aiming. The late
 * step then finds the aim point, turns arm and hand, places the left hand and tests whether the
 * aim is free. That result, aimConditions, gates firing and the next arm turn, so both work with
 * the value of the step before. Remote copies run the same aiming path, but the crosshair and the
 * camera states are changed only for the local player.
 */
#include "player/character/ShooterMeleeInput.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/packages/character/ProjectileControl.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Ostrel::CharacterController {
namespace {
using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

bool IsFinite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
}  // namespace

engine::character::ControlAimCanvas* ShooterMeleeInput::controlAimCanvas() {
    // The scene is searched only while no canvas is held. The result can be null, so callers test
    // it.
    if (!aimCanvas_) aimCanvas_ = engine::Object::FindObjectOfType<engine::character::ControlAimCanvas>();
    return aimCanvas_.get();
}

engine::character::ShooterWeapon* ShooterMeleeInput::Weapon() const {
    // A non-null weapon also proves that shooterManager is set; methods here test the weapon first
    // and then use the manager without a check of its own.
    return shooterManager ? shooterManager->rWeapon.get() : nullptr;
}

engine::character::ShooterWeapon* ShooterMeleeInput::ActiveWeapon() const {
    engine::character::ShooterWeapon* w = Weapon();
    // A weapon on a hidden object counts as none for the arm, head, left-hand and HUD steps, while
    // animation and firing go by Weapon().
    return w && w->gameObject()->activeInHierarchy() ? w : nullptr;
}

engine::Camera* ShooterMeleeInput::MainCamera() const {
    if (engine::Camera* main = engine::Camera::main()) return main;
    engine::character::ThirdPersonCamera* camera = ThirdPersonCamera();
    return camera ? camera->GetComponent<engine::Camera>() : nullptr;
}

engine::Camera* ShooterMeleeInput::ScopeCamera() {
    engine::character::ControlAimCanvas* canvas = controlAimCanvas();
    // Null therefore also means "not looking through a scope", and callers use it as that test. A
    // weapon's own zoom camera is preferred to the canvas camera, but the canvas must have one in
    // either case.
    if (!isUsingScopeView || !canvas || !canvas->scopeCamera) return nullptr;
    engine::character::ShooterWeapon* w = Weapon();
    return w && w->zoomScopeCamera ? w->zoomScopeCamera.get() : canvas->scopeCamera.get();
}

void ShooterMeleeInput::Start() {
    // Fetched before the base Start, so Weapon() already works for anything that runs from there.
    shooterManager = GetComponent<engine::character::ShooterManager>();
    MeleeCombatInput::Start();
    if (engine::Animator* a = animator()) {
        leftHand = a->GetBoneTransform(engine::HumanBodyBones::LeftHand);
        rightHand = a->GetBoneTransform(engine::HumanBodyBones::RightHand);
        rightUpperArm = a->GetBoneTransform(engine::HumanBodyBones::RightUpperArm);
        onlyArmsLayer = a->GetLayerIndex("OnlyArms");
        engine::Transform* chest = a->GetBoneTransform(engine::HumanBodyBones::Chest);
        aimAngleReference = engine::GameObject::Create("aimAngleReference");
        // Hung from the chest but set to the character's facing, so its forward turns with the
        // upper body. RotateToAim measures the hand angle limit against it. Without a chest bone
        // the character's own transform stands in.
        aimAngleReference->transform()->SetParent(chest ? chest : transform(), false);
        aimAngleReference->transform()->set_localPosition(Vector3::zero());
        aimAngleReference->transform()->set_rotation(transform()->rotation());
    }
    headTrack = GetComponent<engine::character::HeadTrack>();
    if (!controlAimCanvas())
        engine::Debug::LogWarning("Missing the AimCanvas, drag and drop the prefab to this scene in order to Aim");
}

void ShooterMeleeInput::SwitchAimOff() {
    // The canvas is one object found in the scene, so a remote copy must not switch off the local
    // player's crosshair.
    if (!IsLocal()) return;
    if (engine::character::ControlAimCanvas* canvas = controlAimCanvas()) {
        canvas->SetActiveAim(false);
        canvas->SetActiveScopeCamera(false);
    }
}

// Replaces the melee version instead of extending it: movement first, then the animator values,
// then aiming. The weapon is read only after the movement calls.
void ShooterMeleeInput::HandleInput() {
    auto* controller = ThirdPersonControllerScript.get();
    if (!controller || !controller->enabled()) return;
    if (!MeleeAttackConditions() || isAiming || isReloading || lockInputByItemManager || lockMeleeInput)
        isBlocking_ = false;
    if (isAttacking_) {
        // Zeroed so the character does not keep walking on its last stick value through an attack.
        // With movement locked or the body ragdolled neither branch runs, and the input stays as
        // it was.
        controller->input = engine::Vector2();
    } else if (!controller->lockMovement && !controller->ragdolled) {
        MoveCharacter();
        SprintInput();
        CrouchInput();
        JumpInput();
        RollInput();
    }
    UpdateMeleeAnimations();
    engine::character::ShooterWeapon* w = Weapon();
    // This lock ends aiming but leaves the canvas alone; a missing or hidden weapon, or the item
    // manager's lock, also switches the crosshair and scope camera off.
    if (lockShooterInput) {
        isAiming = false;
    } else if (!w || !w->gameObject()->activeInHierarchy() || lockInputByItemManager) {
        isAiming = false;
        SwitchAimOff();
    } else {
        AimInput();
    }
    onUpdateInput.Invoke(this);
}

void ShooterMeleeInput::AimInput() {
    auto* controller = ThirdPersonControllerScript.get();
    if (blockAim) {
        isAiming = false;
        return;
    }
    if (controller->locomotionType == engine::character::LocomotionType::OnlyFree) {
        engine::Debug::LogWarning(
            "Shooter behaviour needs to be OnlyStrafe or Free with Strafe. \n Please change the Locomotion Type.");
        return;
    }
    engine::character::ShooterWeapon* w = Weapon();
    if (!w) {
        SwitchAimOff();
        isAiming = false;
        return;
    }
    // A roll leaves isAiming as it was. Otherwise, while actions() holds, aiming follows
    // isJumping; with no action running it needs the aim input or alwaysAiming, and a reload or
    // custom action ends it.
    if (!controller->isRolling) {
        const bool wants = PlayerController && (PlayerController->AimInput || shooterManager->alwaysAiming);
        if (!isReloading && wants && !controller->actions() && !controller->customAction)
            isAiming = true;
        else
            isAiming = controller->actions() ? controller->isJumping : false;
    }
    if (headTrack) headTrack->followCamera = isAiming;
    // Strafing is brought in line with aiming. Strafe() takes no value, so it is called only when
    // the two differ.
    if (controller->locomotionType == engine::character::LocomotionType::FreeWithStrafe &&
        isAiming != controller->isStrafing)
        controller->Strafe();
    if (IsLocal()) {
        if (engine::character::ControlAimCanvas* canvas = controlAimCanvas()) canvas->SetActiveAim(isAiming);
    } else {
        // A remote copy shows its aim on the weapon itself, since the canvas belongs to the local
        // view.
        w->SetActiveAim(isAiming && aimConditions);
        w->SetActiveScope(isAiming && isUsingScopeView);
    }
}

void ShooterMeleeInput::ShootInput() {
    // The weapon test comes first because it guards the manager. The shot goes to the aimPosition
    // found by the latest late step.
    if (!Weapon() || !isAiming || shooterManager->isShooting() || !aimConditions || isReloading || isAttacking_) return;
    shooterManager->Shoot(aimPosition);
}

void ShooterMeleeInput::ReloadInput() {
    auto* controller = ThirdPersonControllerScript.get();
    if (!Weapon() || !controller || controller->actions() || controller->ragdolled) return;
    shooterManager->ReloadWeapon(false);
}

void ShooterMeleeInput::SwitchScopeViewInput() {
    engine::character::ShooterWeapon* w = Weapon();
    if (!w || !PlayerController) return;
    engine::character::ControlAimCanvas* canvas = controlAimCanvas();
    // The view flips only when it differs from ToggleScopeInput: with the input true and the view
    // off it turns on, and the next call finds them equal and changes nothing. Losing the aim, or
    // having it blocked, closes the scope whatever the input says.
    if (isAiming && aimConditions && isUsingScopeView != PlayerController->ToggleScopeInput) {
        if (canvas && w->scopeTarget) {
            isUsingScopeView = !isUsingScopeView;
            canvas->SetActiveScopeCamera(isUsingScopeView, w->useUI);
        }
    } else if (canvas && (!isAiming || !aimConditions)) {
        isUsingScopeView = false;
        canvas->SetActiveScopeCamera(false);
    }
}

void ShooterMeleeInput::BlockingInput() {
    // With a gun held the block input is not read, so a block cannot be raised.
    if (!Weapon()) MeleeCombatInput::BlockingInput();
}

bool ShooterMeleeInput::lockInventory() const { return MeleeCombatInput::lockInventory() || isReloading; }

void ShooterMeleeInput::RotateWithCamera(engine::Transform* cameraTransform) {
    auto* controller = ThirdPersonControllerScript.get();
    if (!controller || !controller->isStrafing || controller->actions() || controller->lockMovement ||
        !RotateToCameraWhileStrafe)
        return;
    engine::character::ThirdPersonCamera* camera = ThirdPersonCamera();
    // A lock target wins over the camera. Without one the character turns only while moving or
    // aiming, so the camera can circle a character that stands still.
    if (camera && camera->lockTarget) controller->RotateToTarget(camera->lockTarget.get());
    else if (controller->input != engine::Vector2() || isAiming) controller->RotateWithAnotherTransform(cameraTransform);
}

void ShooterMeleeInput::UpdateCameraStates() {
    auto* controller = ThirdPersonControllerScript.get();
    engine::character::ThirdPersonCamera* camera = ThirdPersonCamera();
    if (!IsLocal() || !controller || !camera) return;
    // The first match wins, so the order matters. Crouching is tested before strafing, and
    // "Strafing" excludes aiming, so a standing character that strafes while aiming falls through
    // to "Aiming". Aiming without a weapon ends at "Default".
    if (ChangeCameraState) camera->ChangeState(CustomCameraState, CustomLookAtPoint, true);
    else if (isAiming && controller->isCrouching) camera->ChangeState("CrouchAim", true);
    else if (controller->isCrouching) camera->ChangeState("Crouch", true);
    else if (controller->isStrafing && !isAiming) camera->ChangeState("Strafing", true);
    else if (isAiming && Weapon()) camera->ChangeState("Aiming", true);
    else camera->ChangeState("Default", true);
}

void ShooterMeleeInput::UpdateMeleeAnimations() {
    engine::Animator* a = animator();
    if (!a) return;
    const float dt = engine::Time::deltaTime;
    auto fadeArms = [&](float to) {
        // Each call closes 6 * dt of the remaining gap: from weight 1 towards 0, a 0.05 s frame
        // gives 0.7. A negative index means the animator has no such layer.
        onlyArmsLayerWeight = Mathf::Lerp(onlyArmsLayerWeight, to, 6.0f * dt);
        if (onlyArmsLayer >= 0) a->SetLayerWeight(onlyArmsLayer, onlyArmsLayerWeight);
    };
    if (Weapon()) {
        UpdateShooterAnimations();
    } else if (Melee()) {
        MeleeCombatInput::UpdateMeleeAnimations();
        a->SetFloat("UpperBody_ID", 0.0f, 0.2f, dt);
        fadeArms(0.0f);
        a->SetBool("IsAiming", false);
        // The flag is otherwise refreshed only while a gun is held, so a reload cut short by
        // putting the gun away would keep the inventory locked.
        isReloading = false;
    } else {
        a->SetFloat("MoveSet_ID", 0.0f, 0.2f, dt);
        a->SetFloat("UpperBody_ID", 0.0f, 0.2f, dt);
        a->SetBool("CanAim", false);
        a->SetBool("IsAiming", false);
        fadeArms(0.0f);
    }
}

void ShooterMeleeInput::UpdateShooterAnimations() {
    engine::Animator* a = animator();
    auto* controller = ThirdPersonControllerScript.get();
    if (!a || !controller) return;
    const float dt = engine::Time::deltaTime;
    // When this is false, Melee() has just returned a manager, which is what makes the
    // MeleeManager access in the next line valid.
    const bool useShooterIds = isAiming || !Melee();
    a->SetInteger("AttackID", useShooterIds ? shooterManager->GetAttackID() : MeleeManager->GetAttackID());
    a->SetFloat("MoveSet_ID", isAiming ? shooterManager->GetMoveSetID() : 0.0f, 0.2f, dt);
    a->SetFloat("UpperBody_ID", shooterManager->GetUpperBodyID(), 0.2f, dt);
    a->SetBool("CanAim", aimConditions);
    a->SetBool("IsAiming", isAiming && !isAttacking_);
    // The arms layer carries the gun while it is held at rest and fades out during aiming, when
    // RotateToAim turns the bones instead.
    onlyArmsLayerWeight = Mathf::Lerp(onlyArmsLayerWeight, isAiming ? 0.0f : 1.0f, 6.0f * dt);
    if (onlyArmsLayer >= 0) a->SetLayerWeight(onlyArmsLayer, onlyArmsLayerWeight);
    // Both flags are read back from the animator's tags, so they follow the animation being played
    // and not the call that asked for it.
    isReloading = controller->IsAnimatorTag("Reload");
    isEquipping = controller->IsAnimatorTag("IsEquipping");
}

void ShooterMeleeInput::LateUpdate() {
    auto* controller = ThirdPersonControllerScript.get();
    if (!controller || !controller->enabled() || !LateStepDue()) return;
    MeleeCombatInput::LateUpdate();
    UpdateAimBehaviour();
}

// The order matters: the aim point comes first because the arm and hand turn towards it, and the
// arm turns before the hand. In scope view the point is taken again afterwards, as the scope
// camera may have moved with those turns. The check for a free aim follows, so the HUD shows this
// step's point and result.
void ShooterMeleeInput::UpdateAimBehaviour() {
    UpdateAimPosition();
    UpdateHeadTrack();
    RotateRightArm();
    RotateRightHand();
    UpdateLeftIK();
    if (isUsingScopeView && ScopeCamera()) UpdateAimPosition();
    CheckAimConditions();
    if (IsLocal()) UpdateAimHud();
}

void ShooterMeleeInput::UpdateAimPosition() {
    engine::character::ShooterWeapon* w = Weapon();
    engine::Camera* main = MainCamera();
    if (!w || !main) return;
    engine::Camera* scope = ScopeCamera();
    engine::Transform* camera = scope ? scope->transform() : main->transform();
    const Vector3 origin = camera->position();
    const Vector3 forward = camera->forward();
    // A point 100 units ahead is the fallback when ray casting is off or nothing is hit.
    aimPosition = origin + forward * 100.0f;
    // The distance is left untouched in scope view, so it keeps the last value measured without
    // the scope; the arm and the scope camera both use it.
    if (!isUsingScopeView) lastAimDistance = 100.0f;
    if (!shooterManager->raycastAimTarget || !w->raycastAimTarget) return;
    engine::character::ControlAimCanvas* canvas = controlAimCanvas();
    const bool scopeActive = canvas && canvas->isScopeCameraActive;
    // Through an active scope the ray starts one unit further ahead, so it ignores what is closer
    // than that.
    const Vector3 from = scopeActive ? origin + forward : origin;
    // Every hit is gathered, not just one, because a hit on the character's own parts has to be
    // passed over to reach what lies behind it. Taking the first match relies on the hits being
    // listed from near to far.
    const auto hits = engine::Physics::RaycastAll(from, forward, main->farClipPlane, shooterManager->damageLayer,
                                                  engine::QueryTriggerInteraction::Collide);
    // The first thing a bullet would stop at, past the character's own parts.
    auto ownPart = [this](const engine::RaycastHit& h) {
        engine::Transform* t = h.transform();
        return t && (t == transform() || t->IsChildOf(transform()));
    };
    const auto found = std::find_if(hits.begin(), hits.end(), [&](const engine::RaycastHit& h) {
        return engine::character::StopsShots(*h.collider) && !ownPart(h);
    });
    if (found == hits.end()) return;
    const engine::RaycastHit* hit = &*found;
    if (!isUsingScopeView) lastAimDistance = Vector3::Distance(origin, hit->point);
    aimPosition = hit->point;
}

bool ShooterMeleeInput::IsAimAlignWithForward() {
    engine::character::ShooterWeapon* w = Weapon();
    if (!w) return false;
    engine::Transform* muzzle = w->muzzle ? w->muzzle.get() : w->transform();
    const Vector3 to = aimPosition - muzzle->position();
    // A zero vector has no direction to take a yaw from, so an aim point exactly at the muzzle
    // counts as aligned.
    if (to == Vector3::zero()) return true;
    const float yaw = Quaternion::LookRotation(to).eulerAngles().y;
    // DeltaAngle takes the short way round: facing 350 with a yaw of 20 gives 30 and passes.
    // Facing 0 with a yaw of 270 gives -90 and fails, as the limits themselves are excluded.
    // Height plays no part.
    const float delta = Mathf::DeltaAngle(transform()->eulerAngles().y, yaw);
    return delta > -90.0f && delta < 90.0f;
}

void ShooterMeleeInput::CheckAimConditions() {
    engine::character::ShooterWeapon* w = ActiveWeapon();
    engine::Camera* main = MainCamera();
    // Without an active weapon aimConditions and aimWeight keep their last values.
    if (!w) return;
    if (IsAimAlignWithForward() && main) {
        engine::Transform* arm = rightUpperArm ? rightUpperArm.get() : transform();
        engine::RaycastHit hit;
        // A sphere is swept from the upper arm along the camera's forward. Anything on
        // blockAimLayer within minDistanceToAim, such as a wall right in front, blocks the aim.
        aimConditions = !engine::Physics::SphereCast(arm->position(), shooterManager->checkAimRadius,
                                                     main->transform()->forward(), hit, shooterManager->minDistanceToAim,
                                                     shooterManager->blockAimLayer, engine::QueryTriggerInteraction::Ignore);
    } else {
        aimConditions = false;
    }
    // Half the gap closes in a 0.05 s frame; from 0.1 s on, Lerp's clamp lands on the target.
    aimWeight = Mathf::Lerp(aimWeight, aimConditions ? 1.0f : 0.0f, 10.0f * engine::Time::deltaTime);
}

Vector3 ShooterMeleeInput::targetArmAlignmentPosition() {
    engine::Camera* main = MainCamera();
    // In scope view the arm lines up on the main camera's line at the last unscoped distance, not
    // on the point seen through the scope.
    if (isUsingScopeView && ScopeCamera() && main)
        return main->transform()->position() + main->transform()->forward() * lastAimDistance;
    return aimPosition;
}

Vector3 ShooterMeleeInput::targetArmAligmentDirection() {
    engine::Camera* scope = ScopeCamera();
    engine::Camera* camera = scope && scope->gameObject()->activeInHierarchy() ? scope : MainCamera();
    return camera ? camera->transform()->forward() : transform()->forward();
}

// Turns a bone so that the weapon's reference points at the target, smoothing over time in stored,
// which each bone keeps for itself. It uses the active weapon without a test, so callers must have
// checked it.
void ShooterMeleeInput::RotateToAim(engine::Transform* bone, Quaternion& stored, bool moveWeight) {
    engine::character::ShooterWeapon* w = ActiveWeapon();
    engine::Transform* reference = w->aimReference ? w->aimReference.get() : w->transform();
    engine::Transform* muzzle = w->muzzle ? w->muzzle.get() : w->transform();
    const float dt = engine::Time::deltaTime;
    const Vector3 straight = targetArmAlignmentPosition() - reference->position();
    // The same line tilted by recoilUp degrees about the weapon's right axis; a
    // rightRotationWeight of 0 aims along this one and 1 along the straight one.
    const Vector3 kicked = Quaternion::AngleAxis(-w->recoilUp, reference->right()) * straight;
    if (moveWeight) {
        const bool firing = shooterManager->isShooting() && w->HasAmmo();
        // Firing pulls the weight towards the kicked line, and otherwise it returns to aimWeight.
        // The step is dt alone, so it moves slowly: from 0.5 towards 1, a 0.02 s frame gives 0.51.
        rightRotationWeight = Mathf::Lerp(rightRotationWeight, firing ? 0.0f : aimWeight, dt);
    }
    const Quaternion current = bone->rotation();
    const Quaternion straightRotation = Quaternion::FromToRotation(reference->forward(), straight) * current;
    const Quaternion kickedRotation = Quaternion::FromToRotation(reference->forward(), kicked) * current;
    const Quaternion aimed = Quaternion::Lerp(kickedRotation, straightRotation, rightRotationWeight);
    const Vector3 toAim = aimPosition - muzzle->position();
    const float angle = aimAngleReference ? Vector3::Angle(toAim, aimAngleReference->transform()->forward()) : 0.0f;
    const float smoothing = shooterManager->smoothHandRotation * dt;
    // Past the angle limit the upper arm falls back to its current pose and the hand only leans
    // from that pose towards the aim, so the arm is not twisted round. The limit does not apply
    // while a scope camera is in use.
    if (angle > shooterManager->maxHandAngle && !ScopeCamera()) {
        stored = bone == rightHand.get() ? Quaternion::Lerp(current, aimed, smoothing) : current;
    } else {
        stored = Quaternion::Lerp(stored, aimed, smoothing);
    }
    if (IsFinite(stored)) bone->set_rotation(stored);
}

void ShooterMeleeInput::RotateRightArm() {
    engine::character::ShooterWeapon* w = ActiveWeapon();
    if (!isAiming || !aimConditions || !w || !w->alignRightUpperArmToAim || !rightUpperArm) return;
    RotateToAim(rightUpperArm.get(), upperArmRotation, true);
}

void ShooterMeleeInput::RotateRightHand() {
    engine::character::ShooterWeapon* w = ActiveWeapon();
    if (!isAiming || !aimConditions || !w || !w->alignRightHandToAim || !rightHand) return;
    // Only one bone may move the shared weight in a step, or it would advance twice; the hand does
    // so when the weapon leaves the upper arm alone. The arm's turn carries the hand along, so the
    // hand corrects what remains.
    RotateToAim(rightHand.get(), handRotation, !w->alignRightUpperArmToAim);
    w->SetScopeLookTarget(targetArmAlignmentPosition());
}

void ShooterMeleeInput::UpdateHeadTrack() {
    engine::character::ShooterWeapon* w = ActiveWeapon();
    auto* controller = ThirdPersonControllerScript.get();
    if (!w || !headTrack || !controller) return;
    // Outside aiming the target is zero, so the spine offset eases back instead of staying bent.
    const engine::Vector2 target = !isAiming ? engine::Vector2()
                                   : controller->isCrouching ? w->headTrackOffsetCrouch
                                                             : w->headTrackOffset;
    headTrack->offsetSpine = engine::Vector2::Lerp(headTrack->offsetSpine, target, headTrack->smooth * engine::Time::deltaTime);
}

void ShooterMeleeInput::UpdateLeftIK() {
    engine::character::ShooterWeapon* w = ActiveWeapon();
    auto* controller = ThirdPersonControllerScript.get();
    engine::Animator* a = animator();
    if (!w || !controller || !a || !shooterManager->useLeftIK) return;
    const float magnitude = controller->input.magnitude();
    bool allowed = true;
    // One weapon flag is chosen by movement: input below 0.1 counts as standing, then strafing or
    // free movement decides. An attack can only narrow the choice further.
    if (magnitude < 0.1f) allowed = w->useIkOnIdle;
    else if (controller->isStrafing) allowed = w->useIkOnStrafe;
    else allowed = w->useIkOnFree;
    if (isAttacking_) allowed = allowed && w->useIkAttacking;
    allowed = allowed && w->handIKTarget && engine::Time::timeScale > 0.0f && !isReloading && !controller->actions() &&
              !controller->customAction && !isEquipping && (controller->isGrounded || isAiming) &&
              !controller->lockMovement;
    // The weight fades both ways, so the left hand eases on and off the weapon instead of
    // snapping.
    lIKWeight = Mathf::Lerp(lIKWeight, allowed ? 1.0f : 0.0f, 10.0f * engine::Time::deltaTime);
    if (lIKWeight <= 0.0f) return;
    if (!leftIK) leftIK.emplace(a, engine::AvatarIKGoal::LeftHand);
    if (!leftIK->isValid()) return;
    engine::Transform* target = w->handIKTarget.get();
    const Vector3 offset = shooterManager->ikPositionOffset;
    leftIK->SetIKWeight(lIKWeight);
    // The offset is applied along the target's own axes, so it turns with the weapon.
    leftIK->SetIKPosition(target->position() + target->forward() * offset.z + target->right() * offset.x +
                          target->up() * offset.y);
    leftIK->SetIKRotation(target->rotation() * Quaternion::Euler(shooterManager->ikRotationOffset));
}

void ShooterMeleeInput::UpdateAimHud() {
    engine::character::ShooterWeapon* w = ActiveWeapon();
    engine::character::ControlAimCanvas* canvas = controlAimCanvas();
    engine::Camera* main = MainCamera();
    if (!w || !canvas) return;
    canvas->SetAimCanvasID(w->scopeID);
    if (canvas->scopeCamera && canvas->scopeCamera->gameObject()->activeSelf()) {
        canvas->SetAimToCenter(true);
    } else if (isAiming) {
        engine::Transform* muzzle = w->muzzle ? w->muzzle.get() : w->transform();
        const Vector3 to = aimPosition - muzzle->position();
        engine::RaycastHit hit;
        // If something on blockAimLayer stands between the muzzle and the aim point, the crosshair
        // moves to that obstacle, because the camera can see past an edge that the muzzle cannot.
        // The length test keeps a zero vector from being normalised.
        if (to.magnitude() > 0.0f &&
            engine::Physics::Raycast(muzzle->position(), to.normalized(), hit, to.magnitude(), shooterManager->blockAimLayer,
                                     engine::QueryTriggerInteraction::Ignore))
            canvas->SetWordPosition(hit.point, aimConditions);
        else
            canvas->SetWordPosition(aimPosition, aimConditions);
    } else {
        canvas->SetAimToCenter(true);
    }
    if (w->scopeTarget && main) {
        // In scope view the scope camera looks at the distance kept from before scoping, and
        // otherwise 100 units ahead. A weapon with its own zoom camera passes a zoom of 0.
        const float distance = isUsingScopeView ? lastAimDistance : 100.0f;
        canvas->UpdateScopeCamera(w->scopeTarget->position(),
                                  main->transform()->position() + main->transform()->forward() * distance,
                                  w->zoomScopeCamera ? 0.0f : w->scopeZoom);
    }
}

}  // namespace Ostrel::CharacterController
