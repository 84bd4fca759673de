/*
 * Runs the character in two passes per frame. Update copies PlayerController's input fields into
 * the controller and then runs its motor and animator, while LateUpdate turns the character, moves
 * the camera and picks the camera state. FixedUpdate joins the two by raising UpdateIk, which the
 * late pass needs when the animator runs with physics. Awake has to find both components first,
 * since Start's coroutine initialises the controller through them.
 */
#include "player/character/ThirdPersonInput.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Cursor.h"

namespace Ostrel::CharacterController {

engine::Animator* ThirdPersonInput::animator() const {
    auto* controller = ThirdPersonControllerScript.get();
    return controller ? controller->animator() : GetComponentInChildren<engine::Animator>();
}

void ThirdPersonInput::Awake() {
    ThirdPersonControllerScript = GetComponent<engine::character::ThirdPersonController>();
    PlayerController = GetComponent<ZQ::CharacterController::CharacterController>();
}

void ThirdPersonInput::Start() { StartCoroutine(StartRoutine()); }

// Init comes before the wait, but the camera is looked up after it, so one that appears during the
// first frame still counts. isThirdPersonCameraNull is decided here once; if it ends up true,
// UpdateCameraStates does nothing from then on.
engine::Coroutine ThirdPersonInput::StartRoutine() {
    if (auto* controller = ThirdPersonControllerScript.get()) controller->Init();
    co_await engine::WaitForEndOfFrame{};
    // The local player takes the camera: from here on the stick walks the way the camera looks.
    engine::character::ThirdPersonCamera* camera = ThirdPersonCamera();
    if (IsLocal() && camera && camera->mainTarget.get() != transform()) camera->SetMainTarget(transform());
    isThirdPersonCameraNull = camera == nullptr;
}

void ThirdPersonInput::Update() {
    auto* controller = ThirdPersonControllerScript.get();
    if (!controller || !controller->enabled()) return;
    // This branch returns before the motor and animator calls, so it has to clear the motion
    // fields and fade the two animator floats itself. The 0.2 damping needs a non-zero time step
    // to make progress.
    if (InputLocked || engine::Time::timeScale == 0.0f) {
        controller->input = engine::Vector2();
        controller->speed = 0.0f;
        controller->targetSpeed = 0.0f;
        controller->moveDirection = engine::Vector3::zero();
        // The frame's own time: a stopped clock still lets the locomotion die away.
        const float dt = engine::Time::timeScale == 0.0f ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime;
        if (engine::Animator* a = animator()) {
            a->SetFloat("InputVertical", 0.0f, 0.2f, dt);
            a->SetFloat("InputMagnitude", 0.0f, 0.2f, dt);
        }
        return;
    }
    // HandleInput goes first so that the motor and the animator work with this frame's input.
    HandleInput();
    controller->UpdateMotor();
    controller->UpdateAnimator();
}

void ThirdPersonInput::HandleInput() {
    auto* controller = ThirdPersonControllerScript.get();
    // A locked or ragdolled controller takes no new input, and its input field keeps the last
    // value written.
    if (!controller || controller->lockMovement || controller->ragdolled) return;
    if (IsLocal()) PlayerController->StopMove = controller->stopMove;
    MoveCharacter();
    SprintInput();
    CrouchInput();
    JumpInput();
    RollInput();
}

// The input is in the character's own axes while strafing and in world axes otherwise. For a
// character facing +x and a point straight ahead on +x, strafing gives (0, 1), meaning forward,
// and free movement gives (1, 0). Height is dropped after normalising, so a steep direction gives
// a shorter input: an offset of (3, 4, 0) gives x = 0.6 in free movement.
void ThirdPersonInput::MoveCharacter(engine::Vector3 position, bool rotateToDirection) {
    auto* controller = ThirdPersonControllerScript.get();
    if (!controller) return;
    const engine::Vector3 dir = position - transform()->position();
    const bool strafing = controller->isStrafing || controller->lockInStrafe;
    const engine::Vector3 way = strafing ? transform()->InverseTransformDirection(dir.normalized()) : dir.normalized();
    controller->input = {way.x, way.z};
    if (!KeepDirection) OldInput = controller->input;
    if (rotateToDirection && strafing) controller->RotateToDirection(dir);
}

void ThirdPersonInput::MoveCharacter() {
    auto* controller = ThirdPersonControllerScript.get();
    if (!controller || !PlayerController) return;
    controller->input = PlayerController->JoystickInput;
    // OldInput follows the stick until KeepDirection is set, then stays frozen as the reference
    // that CameraInput compares against.
    if (!KeepDirection) OldInput = controller->input;
}

void ThirdPersonInput::SprintInput() {
    if (ThirdPersonControllerScript && PlayerController) ThirdPersonControllerScript->Sprint(PlayerController->SprintInput);
}

void ThirdPersonInput::CrouchInput() {
    auto* controller = ThirdPersonControllerScript.get();
    // CrouchInput is a wanted stance, not a press. Crouch() serves both directions and is called
    // only while the stance differs, so holding the input does not call it again once the
    // controller crouches.
    if (controller && PlayerController && PlayerController->CrouchInput != controller->isCrouching) controller->Crouch();
}

void ThirdPersonInput::JumpInput() {
    if (ThirdPersonControllerScript && PlayerController && PlayerController->JumpInput) ThirdPersonControllerScript->Jump();
}

void ThirdPersonInput::RollInput() {
    if (ThirdPersonControllerScript && PlayerController && PlayerController->RollInput) ThirdPersonControllerScript->Roll();
}

// With AnimatePhysics the late step runs at most once per physics step: at 100 frames and 50 steps
// a second, about every second frame passes.
bool ThirdPersonInput::LateStepDue() const {
    engine::Animator* a = animator();
    return UpdateIk || !a || a->updateMode != engine::AnimatorUpdateMode::AnimatePhysics;
}

void ThirdPersonInput::LateUpdate() {
    if (CameraLocked || engine::Time::timeScale == 0.0f || !LateStepDue()) return;
    CameraInput();
    if (IsLocal()) UpdateCameraStates();
    OnLateUpdate.Invoke();
    // Cleared only after a completed late step. The early return above leaves the flag up, so a
    // physics step taken during a camera lock still counts after unlocking.
    UpdateIk = false;
}

void ThirdPersonInput::FixedUpdate() {
    if (auto* controller = ThirdPersonControllerScript.get(); controller && controller->enabled()) controller->AirControl();
    UpdateIk = true;
}

void ThirdPersonInput::CameraInput() {
    auto* controller = ThirdPersonControllerScript.get();
    engine::character::ThirdPersonCamera* camera = ThirdPersonCamera();
    if (CameraLocked || !IsLocal() || !controller || !camera) return;
    // KeepDirection holds the walking direction while the camera turns, until the stick really
    // moves. With (0, 1) stored, (0.1, 1) is 0.1 away and keeps it; (0.3, 1) is 0.3 away and
    // releases it, and the direction is updated in the same call.
    if (KeepDirection && engine::Vector2::Distance(controller->input, OldInput) > 0.2f) KeepDirection = false;
    if (!KeepDirection) controller->UpdateTargetDirection(camera->transform());
    RotateWithCamera(camera->transform());
    camera->RotateCamera(PlayerController->TouchPadInput.x, PlayerController->TouchPadInput.y);
    camera->Zoom(CameraZoomInput.GetAxis());
}

void ThirdPersonInput::UpdateCameraStates() {
    auto* controller = ThirdPersonControllerScript.get();
    engine::character::ThirdPersonCamera* camera = ThirdPersonCamera();
    if (isThirdPersonCameraNull || !IsLocal() || !controller || !camera) return;
    // The order is the priority: a custom state beats crouching, and a character that crouches
    // while strafing gets "Crouch".
    if (ChangeCameraState) camera->ChangeState(CustomCameraState, CustomLookAtPoint, SmoothCameraState);
    else if (controller->isCrouching) camera->ChangeState("Crouch", true);
    else if (controller->isStrafing) camera->ChangeState("Strafing", true);
    else camera->ChangeState("Default", true);
}

void ThirdPersonInput::RotateWithCamera(engine::Transform* cameraTransform) {
    auto* controller = ThirdPersonControllerScript.get();
    engine::character::ThirdPersonCamera* camera = ThirdPersonCamera();
    if (!controller || !RotateToCameraWhileStrafe || !controller->isStrafing) return;
    if (controller->isRolling || controller->quickStop || controller->landHigh || controller->customAction ||
        controller->lockMovement)
        return;
    // A lock target turns the character even with the stick at rest. Without one, a standing
    // character keeps its facing while the camera orbits.
    if (camera && camera->lockTarget.get()) controller->RotateToTarget(camera->lockTarget.get());
    else if (controller->input != engine::Vector2()) controller->RotateWithAnotherTransform(cameraTransform);
}

void ThirdPersonInput::OnTriggerStay(engine::Collider* other) {
    if (ThirdPersonControllerScript) ThirdPersonControllerScript->CheckTriggers(other);
}

void ThirdPersonInput::OnTriggerExit(engine::Collider* other) {
    if (ThirdPersonControllerScript) ThirdPersonControllerScript->CheckTriggerExit(other);
}

void ThirdPersonInput::LockPlayerInput(bool value) {
    InputLocked = value;
    // Cleared at once rather than at the next Update, so nothing reads the old input in between.
    if (value && ThirdPersonControllerScript) ThirdPersonControllerScript->input = engine::Vector2();
}

void ThirdPersonInput::ShowCursor(bool value) { engine::Cursor::visible = value; }

void ThirdPersonInput::SetCameraState(const std::string& cameraState) {
    CustomCameraState = cameraState;
    // The custom state holds until ResetCameraState. CustomLookAtPoint and SmoothCameraState go
    // along with it but are not set here.
    ChangeCameraState = true;
}

void ThirdPersonInput::ResetCameraState() {
    ChangeCameraState = false;
    CustomCameraState.clear();
}

void ThirdPersonInput::LimitToWalk(bool value) {
    if (!ThirdPersonControllerScript) return;
    ThirdPersonControllerScript->freeSpeed.walkByDefault = value;
    ThirdPersonControllerScript->strafeSpeed.walkByDefault = value;
}

}  // namespace Ostrel::CharacterController
