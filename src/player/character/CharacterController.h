#pragma once
// The game's layer over the character package's third-person controller, on every player
// character. For the local player it turns touch controls and keys into a few input fields each
// frame; the third-person input reads those fields and drives the package controller, so a
// remote copy fed by the network runs the very same path. It also owns the character's
// damage entry (with the story's damage floor), showing and hiding, equipping and the
// seated-driver pose.
//
// In a room the owner streams the input fields, the equipped item, the pose, the velocity and
// the health each tick; a copy stores them, drives itself on the same input path and is pulled
// towards the streamed pose (jumping there from 15 m or more, held still while the streamed
// velocity is zero sideways and forward). Only the owner's stream and calls count, and a number
// that is not finite never replaces the last good one.
#include <cstddef>
#include <string>

#include "core/contracts/ILocalCharacter.h"
#include "online/RemotePlayerUI.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetworkStream.h"
#include "platform/net/NetworkView.h"
#include "platform/net/wire/NetValue.h"
#include "platform/packages/character/ICharacterController.h"
#include "platform/packages/character/ItemManager.h"
#include "platform/packages/character/ThirdPersonController.h"
#include "platform/physics/Rigidbody.h"
#include "player/car/ILocalCarDriver.h"
#include "player/hud/IHudCharacter.h"

namespace Ostrel::CharacterController {
class ShooterMeleeInput;
}

namespace ZQ::CharacterController {

class CharacterController : public engine::MonoBehaviour,
                            public engine::character::ICharacterController,
                            public ILocalCharacter,
                            public ILocalCarDriver,
                            public IHudCharacter,
                            public engine::NetworkCallReceiver,
                            public engine::NetworkObservable {
public:
    // The local player's character; set when a local character is created.
    static inline engine::Ref<CharacterController> LocalPlayerCharacter;

    bool UseToggleSprint = true;
    float TouchPadSensitivity = 0.5f;
    float TouchPadAimSensitivity = 0.5f;
    bool LockMouse = false;
    float MouseSensitivity = 20.0f;

    engine::Vector2 JoystickInput;
    engine::Vector2 TouchPadInput;
    bool StopMove = false;
    bool SprintInput = false;
    bool CrouchInput = false;
    bool JumpInput = false;
    bool RollInput = false;
    bool IsShooterController = false;
    float CharacterHeight = 1.65f;
    engine::Vector3 ScreenOffset{0.0f, 35.0f, 0.0f};
    bool BlockInput = false;
    bool AimInput = false;
    bool ToggleScopeInput = false;
    int CurrentWeaponId = -1;
    bool IsInCar = false;
    bool SwapLeftIK = false;

    engine::Ref<engine::character::ThirdPersonController> TPController;
    // The shooter input on the same object.
    Ostrel::CharacterController::ShooterMeleeInput* ShooterInput() const;
    engine::Ref<engine::character::ItemManager> itemManager;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::AudioSource> SfxSource;  // the character's own sounds (footsteps)

    // A remote copy's player name, for its name tag.
    std::string PlayerName;
    // The name tag over a remote copy; none for the local character.
    engine::Ref<RemotePlayerUI> RemoteUI;

    // The owner's last streamed pose and velocity, and when they arrived (remote copies).
    engine::Vector3 correctPlayerPos;
    engine::Quaternion correctPlayerRot = engine::Quaternion::identity();
    engine::Vector3 currentVelocity;
    float updateTime = 0.0f;

    // Instantiation data from another player, checked before use. The look: element 0 when it
    // is a string of at most kMaxLookJson bytes, else empty (the default look is shown).
    static constexpr std::size_t kMaxLookJson = 4096;
    static std::string RemoteLookJson(const engine::NetData& data);
    // The name: element 1 cleaned as names are saved; "Player" and a number 1..567 when it is
    // missing or nothing is left of it.
    static std::string RemotePlayerName(const engine::NetData& data);

    bool IsLocalPlayer() const { return isLocalPlayer_; }
    bool IsEmoting() const { return isEmoting_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // The per-tick stream: the owner writes, a copy reads (a block from anyone else is dropped).
    void OnNetworkSerializeView(engine::NetworkStream& stream, const engine::NetworkMessageInfo& info) override;

    // Shows or hides the character, optionally moving it.
    void SetActive(bool isActive, bool setPosition, engine::Vector3 position);
    void SetActiveRPC(bool isActive, bool setPosition, engine::Vector3 position);
    // Plays an emote (ignored while one plays): the HUD puts the weapon away, and two frames
    // later the emote starts on every copy. It ends when the emote layer of the animator is back
    // in "Emote-Ended".
    void Emote(int emoteId);
    void EmoteRPC(int emoteId);
    // Armed and aiming: a shot; otherwise a punch.
    void Shoot();
    void ReloadWeapon();
    // The inventory's weapon type of that item.
    engine::character::WeaponType GetWeaponType(int weaponId);
    // -1 puts the weapon away.
    void EquipWeapon(int weaponId) override;
    void EquipWeaponRPC(int weaponId);
    // Seats the character as a car's driver (state true) or takes it out of the seat.
    void SetDriverIKState(engine::Transform* driverSeat, engine::Transform* leftHand, engine::Transform* rightHand,
                          engine::Transform* parent, bool state);
    // This component, the package controller and the character's input together.
    void DisableEnableAll(bool enabled);

    // The entry of all damage to the character.
    void TakeDamage(const engine::character::Damage& damage) override;
    // Lowers the health by amount (refused when negative); raises the on-dead event once, when
    // the health crosses zero.
    void ApplyDamage(int amount);

    // The room's delivery of the character's calls; each counts only from the character's owner.
    bool OnNetworkCall(std::string_view method, const engine::NetData& args,
                       const engine::NetworkMessageInfo& info) override;

    bool IsLocalPlayerCharacter() const override { return isLocalPlayer_; }
    bool SwapLeftIKFlag() const override { return SwapLeftIK; }
    bool SeatedInCar() const override { return IsInCar; }
    void SetCurrentHealth(float health) override;
    void RaiseOnDead() override;

    int EquippedWeaponId() const override { return CurrentWeaponId; }
    float CurrentHealth() const override;
    int MaxHealth() const override;
    void ChangeCameraState(bool enable, const std::string& cameraState) override;

private:
    void ReadInput();
    void CreateNameTag();
    engine::Coroutine StartEmote(int emoteId);
    void EndEmote();
    int OwnerActor() const;
    void ShooterIntake();

    engine::Ref<engine::MonoBehaviour> shooterInput_;
    bool isLocalPlayer_ = true;
    bool isEmoting_ = false;
    bool emotePlaying_ = false;  // the emote layer has left "Emote-Ended" since the emote began
    engine::TouchJoystick* mainJoy = nullptr;
};

}  // namespace ZQ::CharacterController
