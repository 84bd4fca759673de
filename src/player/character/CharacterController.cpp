/*
 * Runs a player's character both on the client that owns it and as a copy on the others. Awake
 * decides which of the two this is, and the rest branches on that: the owner reads input each
 * frame, while a copy takes input flags, pose and health from the network stream and follows the
 * pose in FixedUpdate. Actions such as shooting, equipping, emotes and damage go out as named
 * calls in an online room and run directly otherwise; either way they end in the same methods.
 * OnNetworkCall and OnNetworkSerializeView accept data only from the character's owner.
 */
#include "player/character/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "city/VDM_AICarController.h"
#include "core/localization/Icons.h"
#include "core/menu/EnterUsernamePopup.h"
#include "core/profile/PlayerDataManager.h"
#include "online/LumenInRoomManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/net/NetworkClient.h"
#include "platform/net/NetworkView.h"
#include "platform/packages/character/Damage.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/sdk/Analytics.h"
#include "player/GameLoader.h"
#include "player/car/OnlineRoom.h"
#include "player/car/CarController.h"
#include "player/character/ShooterMeleeInput.h"
#include "player/character/ThirdPersonInput.h"
#include "player/hud/MainUI.h"
#include "player/hud/PlayerInfoPanel.h"
#include "player/net/StreamValues.h"
#include "shops/character/CharacterCustomization.h"
#include "story/minimap/MiniMap.h"

namespace ZQ::CharacterController {
namespace {
// Clears the static pointer on a state reset, so that it does not outlast the character it named.
[[maybe_unused]] const bool kReset =
    engine::StaticState::OnReset([] { CharacterController::LocalPlayerCharacter = nullptr; });

// While the story runs the character cannot be brought below this health.
constexpr float kStoryHealthFloor = 15.0f;
}  // namespace

void CharacterController::Awake() {
    rigid = GetComponent<engine::Rigidbody>();
    TPController = GetComponent<engine::character::ThirdPersonController>();
    itemManager = GetComponent<engine::character::ItemManager>();
    shooterInput_ = GetComponent<Ostrel::CharacterController::ShooterMeleeInput>();
    auto* view = GetComponent<engine::NetworkView>();
    // Offline, or without a network view, the character counts as local; only a view in an online
    // room that belongs to someone else makes it a remote copy. Hence the view is never null in
    // the remote branch below.
    isLocalPlayer_ = !(ZQ::InOnlineRoom(view) && view && !view->IsMine());
    if (isLocalPlayer_) {
        LocalPlayerCharacter = this;
        ILocalCharacter::SetLocal(this);
        if (auto* map = Tolvek::MiniMap::MiniMap::Instance()) map->Target = transform();
    } else {
        PlayerName = RemotePlayerName(view->InstantiationData);
        CreateNameTag();
    }
    // Both kinds are entered, keyed by the owner's actor number, so the room manager knows the
    // local character as well as the remote ones.
    if (ZQ::InOnlineRoom(view))
        if (auto* rooms = ZQ::Lumen::LumenInRoomManager::Instance()) rooms->AddPlayerCharacter(OwnerActor(), this);
}

// Without a view the answer is 0.
int CharacterController::OwnerActor() const {
    const auto* view = GetComponent<engine::NetworkView>();
    return view ? view->OwnerActorNr : 0;
}

void CharacterController::CreateNameTag() {
    MainUI* hud = MainUI::Instance();
    if (!hud || !hud->RemotePlayerUIPrefab) return;
    engine::GameObject* tag =
        engine::Object::Instantiate(hud->RemotePlayerUIPrefab.get(), hud->RemotePlayersUIRoot.get());
    RemoteUI = tag->GetComponent<RemotePlayerUI>();
    if (!RemoteUI) return;
    // The tag keeps asking for the health, so the callback holds a Ref rather than a bare this and
    // answers 0 when the character or its controller is gone.
    engine::Ref<CharacterController> self(this);
    RemoteUI->SetTarget(transform(), PlayerName, 0, Icons::GetIcon("Unknown-Flag"),
                        [self] { return self && self->TPController ? self->TPController->currentHealth : 0.0f; });
}

void CharacterController::OnDestroy() {
    // The tag was created under the HUD's root, not under the character, so it would stay on
    // screen if it were not destroyed here.
    if (RemoteUI) engine::Object::Destroy(RemoteUI->gameObject());
}

// The look is the first instantiation value. A missing value, one of another type or one longer
// than kMaxLookJson yields an empty string, which Start turns into the default look.
std::string CharacterController::RemoteLookJson(const engine::NetData& data) {
    const auto* look = data.empty() ? nullptr : std::get_if<std::string>(&data[0]);
    return look && look->size() <= kMaxLookJson ? *look : std::string();
}

// The name is the second instantiation value and passes through CleanName. If nothing is left, a
// "Player" name with a random number stands in; each client draws its own, so the number can
// differ between them.
std::string CharacterController::RemotePlayerName(const engine::NetData& data) {
    const auto* name = data.size() < 2 ? nullptr : std::get_if<std::string>(&data[1]);
    std::string cleaned = name ? EnterUsernamePopup::CleanName(*name) : std::string();
    return cleaned.empty() ? "Player" + std::to_string(engine::Random::Range(1, 568)) : cleaned;
}

void CharacterController::Start() {
    if (auto* view = GetComponent<engine::NetworkView>()) {
        auto& observed = view->ObservedComponents;
        // The view must observe this component for OnNetworkSerializeView to be called. The search
        // keeps it from being listed twice when it is already there.
        if (std::none_of(observed.begin(), observed.end(), [this](const auto& c) { return c.get() == this; }))
            observed.emplace_back(this);
    }
    if (!isLocalPlayer_) {
        auto* view = GetComponent<engine::NetworkView>();
        const engine::NetData none;
        const engine::NetData& data = view ? view->InstantiationData : none;
        gameObject()->set_tag("Enemy");
        gameObject()->set_layer(10);
        // A copy named "Hero" owned by actor 3 becomes "Remote_Hero_3".
        gameObject()->set_name("Remote_" + gameObject()->name() + "_" + std::to_string(view ? view->OwnerActorNr : 0));
        if (auto* look = GetComponent<CharacterCustomization>()) {
            const std::string json = RemoteLookJson(data);
            if (json.empty())
                look->ApplyDefaultData();
            else
                look->ApplyCustomDataJson(json);
        }
        // Everything below is for the local player alone: the police target, the joystick, the
        // health bar and the saved look.
        return;
    }
    gameObject()->set_name("YOU_" + gameObject()->name());
    Tolvek::PoliceSystem::VDM_AICarController::set_TargetChase(transform());
    mainJoy = engine::TouchControls::GetJoystick("Main-Joystick");
    if (mainJoy) {
        engine::Ref<CharacterController> self(this);
        // In toggle mode ReadInput holds the stick fully forward while sprinting, so touching the
        // stick again has to end the sprint to give steering back.
        mainJoy->OnMovementStart += [self] {
            if (self && self->UseToggleSprint) self->SprintInput = false;
        };
    }
    if (PlayerInfoPanel* bar = PlayerInfoPanel::Instance) {
        engine::Ref<CharacterController> self(this);
        // The current health is polled through the callback, but the maximum is read once here, so
        // a later change of maxHealth does not reach the bar.
        bar->SetHealth([self] { return self ? self->CurrentHealth() : 0.0f; }, MaxHealth(), false);
    }
    if (auto* look = GetComponent<CharacterCustomization>())
        look->ApplyCustomData(PlayerDataManager::Data ? PlayerDataManager::Data->CharacterCustomData : nullptr);
}

void CharacterController::Update() {
    if (isLocalPlayer_) ReadInput();
    // Runs for remote copies too, since EmoteRPC raises the emote flags on them as well.
    EndEmote();
}

namespace {
constexpr int kEmoteLayer = 8;
}  // namespace

// An emote is over when the animator has left "Emote-Ended" and come back to it. emotePlaying_
// records the leaving, isEmoting_ the whole span from EmoteRPC on. While the character sits in a
// car the flag belongs to the seat and is left alone.
void CharacterController::EndEmote() {
    if (!isEmoting_ || IsInCar || !TPController || !TPController->animator()) return;
    const bool ended = TPController->animator()->GetCurrentAnimatorStateInfo(kEmoteLayer).IsName("Emote-Ended");
    if (!ended) {
        emotePlaying_ = true;
        return;
    }
    // Still in "Emote-Ended" before the trigger was taken: the emote has not begun yet.
    if (!emotePlaying_) return;
    isEmoting_ = false;
    emotePlaying_ = false;
    // Only the owner's HUD had its weapon changed by Emote, so a remote copy ending its emote must
    // not touch it.
    if (isLocalPlayer_)
        if (MainUI* hud = MainUI::Instance()) hud->EquipWeapon(false);
}

void CharacterController::Emote(int emoteId) {
    if (isEmoting_) return;
    if (MainUI* hud = MainUI::Instance()) hud->EquipWeapon(true);
    // Aim is dropped here because ReadInput stops reading it once the emote runs.
    AimInput = false;
    StartCoroutine(StartEmote(emoteId));
}

engine::Coroutine CharacterController::StartEmote(int emoteId) {
    // The trigger follows two frame ends after the weapon call in Emote, not in the same frame.
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    auto* view = GetComponent<engine::NetworkView>();
    if (ZQ::InOnlineRoom(view) && view)
        view->RPC("EmoteRPC", engine::RpcTarget::All, {static_cast<std::int32_t>(emoteId)});
    else
        EmoteRPC(emoteId);
}

void CharacterController::EmoteRPC(int emoteId) {
    isEmoting_ = true;
    // Cleared so that EndEmote does not take the "Emote-Ended" state still showing before the
    // trigger for the end of this emote.
    emotePlaying_ = false;
    if (!TPController || !TPController->animator()) return;
    TPController->animator()->SetInteger("Emote-Id", emoteId);
    TPController->animator()->SetTrigger("Emote");
}

void CharacterController::ReadInput() {
    using engine::Input;
    using engine::KeyCode;
    using engine::TouchControls;
    // Aim is read further down, so this uses the previous frame's value.
    const float touchScale = AimInput ? TouchPadAimSensitivity : TouchPadSensitivity;
    TouchPadInput =
        engine::Vector2(TouchControls::GetAxis("TouchPad-X"), TouchControls::GetAxis("TouchPad-Y")) * touchScale;
    // The touch pad is read above this return and so stays live during an emote; movement,
    // shooting and the rest are not read until EndEmote clears the flag.
    if (isEmoting_) return;
    // Keyboard and touch stick are added, so with both pushed fully the sum can reach 2.
    JoystickInput = {Input::GetAxis("Horizontal") + TouchControls::GetAxis("Main-Joystick-X"),
                     Input::GetAxis("Vertical") + TouchControls::GetAxis("Main-Joystick-Y")};
    // Comes before the sprint is read. In toggle mode a shot or an aim press therefore ends a
    // sprint, while in hold mode the held button sets it again just below and clears the aim.
    if (IsShooterController) ShooterIntake();
    if (Input::GetKeyDown(KeyCode::C) || TouchControls::GetButtonDown("Crouch")) CrouchInput = !CrouchInput;
    JumpInput = Input::GetKeyDown(KeyCode::Space) || TouchControls::GetButtonDown("Jump");
    if (UseToggleSprint) {
        if (TouchControls::GetButtonDown("Sprint") || Input::GetKeyDown(KeyCode::LeftShift)) SprintInput = !SprintInput;
        if (SprintInput) {
            // A toggled sprint runs forward without the stick being held; the sideways part of the
            // input is kept.
            JoystickInput.y = 1.0f;
            AimInput = false;
        }
    } else {
        SprintInput = TouchControls::GetButton("Sprint") || Input::GetKey(KeyCode::LeftShift);
        if (SprintInput) AimInput = false;
    }
    // Tested after the sprint may have cleared the aim, so a sprinting character can roll in the
    // same frame.
    RollInput = TouchControls::GetButtonDown("Roll") && !AimInput;
}

// The stored component is of a more general type. The result is null when there is none or it is
// of another kind, and callers must test for that.
Ostrel::CharacterController::ShooterMeleeInput* CharacterController::ShooterInput() const {
    return dynamic_cast<Ostrel::CharacterController::ShooterMeleeInput*>(shooterInput_.get());
}

void CharacterController::ShooterIntake() {
    using engine::TouchControls;
    auto* view = GetComponent<engine::NetworkView>();
    const bool left = TouchControls::GetButton("Shoot-Left");
    // GetButton reports a held button, so this branch runs on every frame it stays down; the aim,
    // scope and reload buttons below use GetButtonDown and act once per press.
    if (left || TouchControls::GetButton("Shoot")) {
        if (ZQ::InOnlineRoom(view) && view) {
            // The owner does not shoot here itself: its own shot comes back through OnNetworkCall
            // like everyone else's.
            view->RPC("Shoot", engine::RpcTarget::AllViaServer, {});
        } else {
            const bool armedAndAiming = CurrentWeaponId != -1 && AimInput;
            engine::Analytics::LogEvent(std::string(armedAndAiming ? "btn_Shoot_" : "btn_paunch_") +
                                        (left ? "Left" : "Right"));
            Shoot();
        }
        SprintInput = false;
    }
    // With no item in hand there is nothing to aim or reload, though the shoot buttons above still
    // throw a punch.
    if (!itemManager || itemManager->CurrentItemId < 0) return;
    if (TouchControls::GetButtonDown("Scope")) {
        SprintInput = false;
        // The scope button always turns aiming on, even when the same press switches the scope
        // flag off.
        AimInput = true;
        ToggleScopeInput = !ToggleScopeInput;
    }
    if (TouchControls::GetButtonDown("Aim")) {
        SprintInput = false;
        AimInput = !AimInput;
    }
    if (TouchControls::GetButtonDown("Reload") || engine::Input::GetKeyDown(engine::KeyCode::R)) {
        if (ZQ::InOnlineRoom(view) && view)
            view->RPC("ReloadWeapon", engine::RpcTarget::All, {});
        else if (auto* input = ShooterInput())
            input->ReloadInput();
    }
}

void CharacterController::Shoot() {
    auto* input = ShooterInput();
    if (!input) return;
    // Both a weapon and aim are needed to fire; an armed character that is not aiming strikes
    // instead. Remote copies decide by their own CurrentWeaponId and the streamed AimInput.
    if (CurrentWeaponId != -1 && AimInput)
        input->ShootInput();
    else
        input->MeleeWeakAttackInput();
}

void CharacterController::ReloadWeapon() {
    if (auto* input = ShooterInput()) input->ReloadInput();
}

engine::character::WeaponType CharacterController::GetWeaponType(int weaponId) {
    // Looks the manager up when Awake has not filled it yet; without one every weapon counts as
    // Melee.
    if (!itemManager) itemManager = GetComponent<engine::character::ItemManager>();
    return itemManager ? itemManager->GetWeaponType(weaponId) : engine::character::WeaponType::Melee;
}

float CharacterController::CurrentHealth() const { return TPController ? TPController->currentHealth : 0.0f; }

int CharacterController::MaxHealth() const { return TPController ? TPController->maxHealth : 0; }

void CharacterController::ChangeCameraState(bool enable, const std::string& cameraState) {
    auto* input = ShooterInput();
    if (!input) return;
    input->CustomCameraState = cameraState;
    input->ChangeCameraState = enable;
}

void CharacterController::SetActive(bool isActive, bool setPosition, engine::Vector3 position) {
    // In a room only the owner sends the call (buffered, for players who join later); every
    // other client that gets here shows the same at once.
    auto* view = GetComponent<engine::NetworkView>();
    if (ZQ::InOnlineRoom(view) && view && isLocalPlayer_)
        view->RPC("SetActiveRPC", engine::RpcTarget::AllBuffered, {isActive, setPosition, position});
    else
        SetActiveRPC(isActive, setPosition, position);
}

void CharacterController::SetActiveRPC(bool isActive, bool setPosition, engine::Vector3 position) {
    gameObject()->SetActive(isActive);
    SprintInput = false;
    // The position is ignored unless setPosition is true, so a caller that only shows or hides the
    // character may pass any value.
    if (setPosition) transform()->set_position(position);
}

void CharacterController::EquipWeapon(int weaponId) {
    if (!itemManager) itemManager = GetComponent<engine::character::ItemManager>();
    auto* view = GetComponent<engine::NetworkView>();
    // Sent buffered, so a player who joins later also gets the weapon.
    if (ZQ::InOnlineRoom(view) && view)
        view->RPC("EquipWeaponRPC", engine::RpcTarget::AllBuffered, {static_cast<std::int32_t>(weaponId)});
    else
        EquipWeaponRPC(weaponId);
}

void CharacterController::EquipWeaponRPC(int weaponId) {
    AimInput = false;
    if (weaponId == -1) {
        // The unequip needs the old id, so it must come before CurrentWeaponId is set to -1, the
        // value for no weapon.
        if (itemManager) itemManager->UnequipItemByID(CurrentWeaponId);
        CurrentWeaponId = -1;
        return;
    }
    CurrentWeaponId = weaponId;
    if (itemManager) itemManager->EquipItemByID(weaponId);
}

void CharacterController::SetDriverIKState(engine::Transform* driverSeat, engine::Transform*, engine::Transform*,
                                           engine::Transform* parent, bool state) {
    // Sharing isEmoting_ with the seat makes Emote refuse to start while in the car; leaving
    // clears both flags.
    isEmoting_ = state;
    IsInCar = state;
    if (isLocalPlayer_) {
        // The police chase the car the player sits in, else the player.
        ::CarController* car = state ? ::CarController::LocalPlayerCar.get() : nullptr;
        if (car || !state) Tolvek::PoliceSystem::VDM_AICarController::set_TargetChase(car ? car->transform() : transform());
    }
    if (state && driverSeat) {
        // The world pose is set first and SetParent then keeps it, so the character stays on the
        // seat and moves with the parent from there.
        transform()->set_position(driverSeat->position());
        transform()->set_rotation(driverSeat->rotation());
    } else if (!state) {
        // Leaving the car drops any tilt taken over from the seat: the character stands upright,
        // facing +z.
        transform()->set_rotation(engine::Quaternion::identity());
    }
    // Disabling this component stops Update and FixedUpdate, so a seated copy is carried by its
    // parent and not pulled toward the streamed pose.
    DisableEnableAll(!state);
    transform()->SetParent(parent, true);
    // While seated the body is kinematic and has no capsule, so that physics neither moves it off
    // the seat nor lets it collide with the car around it.
    if (rigid) rigid->set_isKinematic(state);
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->set_enabled(!state);
    if (TPController && TPController->animator()) TPController->animator()->SetBool("DriveCar", state);
}

void CharacterController::DisableEnableAll(bool enabled) {
    set_enabled(enabled);
    if (TPController) TPController->set_enabled(enabled);
    if (auto* input = ShooterInput()) input->set_enabled(enabled);
}

void CharacterController::TakeDamage(const engine::character::Damage& damage) {
    // A dead character takes no more hits.
    if (!TPController || TPController->currentHealth <= 0.0f) return;
    auto* view = GetComponent<engine::NetworkView>();
    if (ZQ::InOnlineRoom(view) && view) {
        // A hit counts once: the victim's owner decides and tells everyone.
        if (isLocalPlayer_)
            view->RPC("ApplyDamage", engine::RpcTarget::All, {static_cast<std::int32_t>(damage.damageValue)});
        return;
    }
    ApplyDamage(damage.damageValue);
}

// False means the name is not one of this class's calls. True means it was dealt with, which
// includes calls dropped for a wrong sender or wrong arguments.
bool CharacterController::OnNetworkCall(std::string_view method, const engine::NetData& args,
                                        const engine::NetworkMessageInfo& info) {
    const bool known = method == "SetActiveRPC" || method == "EquipWeaponRPC" || method == "ApplyDamage" ||
                       method == "EmoteRPC" || method == "Shoot" || method == "ReloadWeapon";
    if (!known) return false;
    auto* view = GetComponent<engine::NetworkView>();
    // Without a view the owner cannot be checked, so the call is dropped too.
    if (!view || info.Sender.ActorNumber != view->OwnerActorNr) {
        engine::Debug::LogWarning("[CharacterController]: " + std::string(method) + " from actor " +
                                  std::to_string(info.Sender.ActorNumber) +
                                  ", who does not own this character, dropped.");
        return true;
    }
    if (method == "Shoot") {
        if (args.empty()) Shoot();
    } else if (method == "ReloadWeapon") {
        if (args.empty()) ReloadWeapon();
    } else if (method == "SetActiveRPC") {
        // The size is tested before the index, and get_if gives null for another type, so a
        // malformed call falls through without effect. The finite test below keeps NaN and
        // infinity out of the transform.
        const auto* active = args.size() == 3 ? std::get_if<bool>(&args[0]) : nullptr;
        const auto* move = args.size() == 3 ? std::get_if<bool>(&args[1]) : nullptr;
        const auto* at = args.size() == 3 ? std::get_if<engine::Vector3>(&args[2]) : nullptr;
        if (active && move && at && std::isfinite(at->x) && std::isfinite(at->y) && std::isfinite(at->z))
            SetActiveRPC(*active, *move, *at);
    } else if (const auto* value = args.size() == 1 ? std::get_if<std::int32_t>(&args[0]) : nullptr) {
        // These three share one integer argument. The last branch can only be ApplyDamage, because
        // the list of known names has ruled out the others; a new one-integer call needs its own
        // branch.
        if (method == "EquipWeaponRPC")
            EquipWeaponRPC(*value);
        else if (method == "EmoteRPC")
            EmoteRPC(*value);
        else
            ApplyDamage(*value);
    }
    return true;
}

void CharacterController::OnNetworkSerializeView(engine::NetworkStream& stream,
                                                 const engine::NetworkMessageInfo& info) {
    using engine::Quaternion;
    using engine::Vector2;
    using engine::Vector3;
    // The order written here is the format: four floats, six flags, item id, position, rotation,
    // velocity and health. The reading part below must match it in order and type.
    if (stream.IsWriting()) {
        stream.SendNext(JoystickInput.x);
        stream.SendNext(JoystickInput.y);
        stream.SendNext(TouchPadInput.x);
        stream.SendNext(TouchPadInput.y);
        for (bool flag : {CrouchInput, JumpInput, RollInput, SprintInput, StopMove, AimInput}) stream.SendNext(flag);
        stream.SendNext(static_cast<std::int32_t>(itemManager ? itemManager->CurrentItemId : -1));
        stream.SendNext(transform()->position());
        stream.SendNext(transform()->rotation());
        stream.SendNext(rigid ? rigid->velocity() : Vector3{});
        stream.SendNext(TPController ? TPController->currentHealth : 0.0f);
        return;
    }
    // The whole block is read before anything is taken, so a block cut short changes nothing.
    const Vector2 joystick{stream.ReceiveNext(0.0f), stream.ReceiveNext(0.0f)};
    // Braces evaluate their elements from left to right, so x is read before y; parentheses would
    // not promise that order.
    const Vector2 touchPad{stream.ReceiveNext(0.0f), stream.ReceiveNext(0.0f)};
    bool flags[6]{};
    for (bool& flag : flags) flag = stream.ReceiveNext(false);
    const int itemId = stream.ReceiveNext(std::int32_t{-1});
    const Vector3 position = stream.ReceiveNext(Vector3{});
    const Quaternion rotation = stream.ReceiveNext(Quaternion::identity());
    const Vector3 velocity = stream.ReceiveNext(Vector3{});
    const float health = stream.ReceiveNext(0.0f);
    // The owner's own state must not be overwritten from the stream, and a copy obeys nobody but
    // its owner.
    if (isLocalPlayer_ || info.Sender.ActorNumber != OwnerActor()) {
        engine::Debug::LogWarning("[CharacterController]: a stream for " + gameObject()->name() + " from actor " +
                                  std::to_string(info.Sender.ActorNumber) + ", who does not own it, was dropped.");
        return;
    }
    if (stream.Failed()) {
        engine::Debug::LogWarning("[CharacterController]: a malformed stream for " + gameObject()->name() +
                                  " was dropped.");
        return;
    }
    KeepFinite(JoystickInput, joystick);
    KeepFinite(TouchPadInput, touchPad);
    // The flags come in the order of the writer's list, so a change there must be made here too.
    CrouchInput = flags[0];
    JumpInput = flags[1];
    RollInput = flags[2];
    SprintInput = flags[3];
    StopMove = flags[4];
    AimInput = flags[5];
    // The id arrives with every block, so the item is equipped only when it differs from the one
    // in hand.
    if (itemManager && itemId != itemManager->CurrentItemId) itemManager->EquipItemByID(itemId);
    KeepFinite(correctPlayerPos, position);
    KeepFinite(correctPlayerRot, rotation);
    KeepFinite(currentVelocity, velocity);
    if (TPController) KeepFinite(TPController->currentHealth, health);
    // The time of arrival goes to FollowStreamedPose along with the pose and velocity.
    updateTime = engine::Time::time;
    // Comes after the streamed values are taken, since it overrides the sprint and joystick just
    // stored.
    if (StopMove) {
        SprintInput = false;
        JoystickInput = Vector2{};
    }
}

void CharacterController::FixedUpdate() {
    // The owner's pose comes from its own movement; only copies follow the stream.
    if (!isLocalPlayer_)
        FollowStreamedPose(transform(), correctPlayerPos, correctPlayerRot, currentVelocity, updateTime);
}

void CharacterController::ApplyDamage(int amount) {
    if (!TPController) return;
    // Subtracting a negative amount would heal, so it is refused.
    if (amount < 0) {
        engine::Debug::LogWarning("[CharacterController]::ApplyDamage(): Negative damage " + std::to_string(amount) +
                                  " refused.");
        return;
    }
    float& health = TPController->currentHealth;
    if (GameLoader::StartWithCinematics && health <= kStoryHealthFloor) return;
    const bool wasAlive = health > 0.0f;
    health -= static_cast<float>(amount);
    // The event fires only on the hit that crosses zero: 20 health less 30 gives -10 and raises
    // it, and a further hit finds wasAlive false.
    if (wasAlive && health <= 0.0f) TPController->onDead.Invoke(gameObject());
}

// Sets the value alone: even at 0 it raises no event, so a caller that kills the character this
// way must also call RaiseOnDead. Other clients learn the health from the next streamed block.
void CharacterController::SetCurrentHealth(float health) {
    if (TPController) TPController->currentHealth = health;
}

void CharacterController::RaiseOnDead() {
    if (TPController) TPController->onDead.Invoke(gameObject());
}

}  // namespace ZQ::CharacterController
