#pragma once
// The input every player character carries: melee combat plus aiming and shooting. Each frame it
// moves the character from the character's fields and decides whether it aims; after the
// animation it finds the aim point, turns the right arm and hand onto it, puts the left hand on
// the weapon, keeps the crosshair (local player) and picks the camera state. Shots and reloads
// come from the character (ShootInput, ReloadInput), on every copy alike.
#include <optional>

#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/packages/character/ControlAimCanvas.h"
#include "platform/packages/character/HeadTrack.h"
#include "platform/packages/character/IKSolver.h"
#include "platform/packages/character/AmmoDisplay.h"
#include "platform/packages/character/ShooterManager.h"
#include "player/character/MeleeCombatInput.h"

namespace Ostrel::CharacterController {

class ShooterMeleeInput : public MeleeCombatInput {
public:
    engine::Ref<engine::character::ShooterManager> shooterManager;
    bool blockAim = false;
    bool isAiming = false;
    bool isReloading = false;
    bool isEquipping = false;
    engine::Ref<engine::Transform> leftHand, rightHand, rightUpperArm;
    engine::Vector3 aimPosition;
    int onlyArmsLayer = -1;
    bool aimConditions = false;
    bool isUsingScopeView = false;
    float onlyArmsLayerWeight = 0.0f;
    float lIKWeight = 0.0f;
    float rightRotationWeight = 0.0f;
    float aimWeight = 0.0f;
    float lastAimDistance = 100.0f;
    engine::Quaternion handRotation = engine::Quaternion::identity();
    engine::Quaternion upperArmRotation = engine::Quaternion::identity();
    std::optional<engine::character::IKSolver> leftIK;
    engine::Ref<engine::character::HeadTrack> headTrack;
    engine::Ref<engine::GameObject> aimAngleReference;
    bool lockShooterInput = false;

    // The stored crosshair canvas, else the first in the scene (then stored).
    engine::character::ControlAimCanvas* controlAimCanvas();
    void SetLockShooterInput(bool value) { lockShooterInput = value; }

    void Start() override;
    void LateUpdate() override;
    void HandleInput() override;
    void UpdateCameraStates() override;
    void RotateWithCamera(engine::Transform* cameraTransform) override;
    bool lockInventory() const override;
    void BlockingInput() override;
    void UpdateMeleeAnimations() override;

    virtual void AimInput();
    virtual void ShootInput();
    virtual void ReloadInput();
    virtual void SwitchCameraSide() {}
    virtual void SwitchScopeViewInput();
    virtual void UpdateShooterAnimations();
    virtual void UpdateAimPosition();
    virtual void UpdateAimBehaviour();
    virtual void UpdateHeadTrack();
    virtual void UpdateLeftIK();
    virtual void CheckAimConditions();
    virtual bool IsAimAlignWithForward();
    virtual void RotateRightArm();
    virtual void RotateRightHand();
    virtual engine::Vector3 targetArmAlignmentPosition();
    virtual engine::Vector3 targetArmAligmentDirection();
    virtual void UpdateAimHud();

private:
    engine::character::ShooterWeapon* Weapon() const;
    engine::character::ShooterWeapon* ActiveWeapon() const;
    engine::Camera* MainCamera() const;
    engine::Camera* ScopeCamera();
    void SwitchAimOff();
    // The aimed rotation of a bone (arm or hand), blended towards stored and applied.
    void RotateToAim(engine::Transform* bone, engine::Quaternion& stored, bool moveWeight);

    engine::Ref<engine::character::ControlAimCanvas> aimCanvas_;
};

}  // namespace Ostrel::CharacterController
