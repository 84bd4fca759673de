/*
 * Drives the vehicle script from one of two sources, chosen by IsLocalPlayer, which Awake settles
 * before Start uses it. For the local car, Update copies the player's input into the script and
 * OnNetworkSerializeView sends the script's values out. For a copy, OnNetworkSerializeView stores
 * the received values in this component, and FixedUpdate hands them to the script and moves the
 * body. ApplyLook follows the same split: saved data for the owner, the JSON sent at instantiation
 * for a copy.
 */
#include "player/car/CarController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>

#include "carcustom/CarCustomization.h"
#include "city/VDM_AICarController.h"
#include "core/contracts/GameLoaderState.h"
#include "core/contracts/LocalPlayerCarState.h"
#include "core/profile/PlayerDataManager.h"
#include "core/settings/GameSettings.h"
#include "platform/core/Debug.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/physics/BoxCollider.h"
#include "player/car/CarControlsUI.h"
#include "player/car/CarDamageListener.h"
#include "player/car/CarDamageReceiver.h"
#include "player/car/ICarExit.h"
#include "player/car/OnlineRoom.h"
#include "player/net/StreamValues.h"

using namespace engine;

void CarController::Awake() {
    CarScript = GetComponent<VDM_CarController>();
    rigid = GetComponent<Rigidbody>();
    view_ = GetComponent<NetworkView>();
    // A car without a view, or with a view outside an online room, counts as local; in a room the
    // view must belong to this client.
    IsLocalPlayer = !view_ || !ZQ::InOnlineRoom(view_.get()) || view_->IsMine();
}

void CarController::Start() {
    if (view_) {
        auto& observed = view_->ObservedComponents;
        // The list should hold this component once, so it is added when absent and an existing
        // entry is kept.
        const bool present =
            std::any_of(observed.begin(), observed.end(), [this](const Ref<Component>& c) { return c.get() == this; });
        if (!present) observed.emplace_back(this);
    }
    if (IsLocalPlayer) {
        // Applies to a stolen traffic car too, since IsTrafficCar is not tested here: the latest
        // local car to start becomes the chase target and replaces both shared car references.
        Tolvek::PoliceSystem::VDM_AICarController::set_TargetChase(transform());
        LocalPlayerCar = this;
        LocalPlayerCarState::Car = transform();
        gameObject()->set_name("YOU_" + gameObject()->name());
    } else {
        const int owner = view_ ? view_->OwnerActorNr : 0;
        // A copy named Sedan whose owner is actor 3 becomes Remote_3_Sedan.
        gameObject()->set_name("Remote_" + std::to_string(owner) + "_" + gameObject()->name());
    }
    ApplyLook();
    // In the story start the local car gets no damage receiver; a stolen traffic car or a copy
    // still does.
    if (IsLocalPlayer && !IsTrafficCar && ZQ::GameLoaderState::StartWithCinematics) return;
    if (auto* box = gameObject()->GetComponentInChildren<BoxCollider>(true)) {
        if (!box->gameObject()->GetComponent<CarDamageReceiver>()) box->gameObject()->AddComponent<CarDamageReceiver>();
    }
}

void CarController::ApplyLook() {
    auto* look = GetComponent<ZQ::CarCustomization::CarCustomization>();
    if (!look) return;
    if (IsLocalPlayer) {
        if (IsTrafficCar) return;
        if (ZQ::GameLoaderState::StartWithCinematics) {
            look->ApplyDefaultData();
            return;
        }
        std::shared_ptr<ZQ::CarCustomization::CarCustomData> data;
        PlayerDataManager::Instance()->GetCarCustomData(look->CarId, data);
        look->ApplySaveData(data);
        return;
    }
    // No view, no instantiation data, or a first value that is not a string (get_if then gives
    // null) all lead to the default look.
    const std::string* json =
        view_ && !view_->InstantiationData.empty() ? std::get_if<std::string>(&view_->InstantiationData[0]) : nullptr;
    // A look of 8192 bytes is still applied, one of 8193 is not. The check comes before the JSON
    // is parsed.
    if (json && json->size() > kMaxLookJson) {
        Debug::LogWarning("CarController: a received look of " + std::to_string(json->size()) +
                          " bytes is too long; showing the default look.");
        json = nullptr;
    }
    if (json) {
        look->ApplySaveDataJson(*json);
    } else {
        look->ApplyDefaultData();
    }
}

void CarController::Update() {
    VDM_CarController* car = CarScript;
    if (!IsLocalPlayer || !car) return;
    // Checked before any input is read. HoldIdle rewrites the script's inputs each frame while
    // either condition lasts, so nothing from the last driven frame lingers.
    if (!car->canControl || OverrideInputs) {
        HoldIdle();
        return;
    }
    const float vertical = Input::GetAxis("Vertical");
    float gas = vertical + (TouchControls::GetButton("Gas") ? 1.0f : 0.0f);
    // The negative half of the axis is the brake: at -1 this gives 1, while gas is also -1 unless
    // the Gas button offsets it.
    car->brakeInput = Mathf::Clamp01(-vertical) + (TouchControls::GetButton("Brake") ? 1.0f : 0.0f);
    car->handbrakeInput = Input::GetKey(KeyCode::Space) || TouchControls::GetButton("Handbrake") ? 1.0f : 0.0f;
    car->steerInput = SteerInput();
    // Boost adds full gas and clamps the sum: from 0 it gives 1, and from -1 it gives 0 while the
    // brake stays at 1. With direction -1 the request is ignored and boost keeps its neutral 1.
    if (car->direction != -1 && (Input::GetKey(KeyCode::F) || TouchControls::GetButton("Nitrous"))) {
        car->boostInput = 2.5f;
        gas = Mathf::Clamp01(gas + 1.0f);
    } else {
        car->boostInput = 1.0f;
    }
    car->gasInput = gas;
}

// Parks the script: handbrake on, neutral boost of 1, gear 0 and direction 1. The caller must have
// checked CarScript, which is used here without a null test.
void CarController::HoldIdle() {
    VDM_CarController* car = CarScript;
    car->gasInput = 0;
    car->brakeInput = 0;
    car->boostInput = 1;
    car->handbrakeInput = 1;
    car->currentGear = 0;
    car->direction = 1;
    if (car->reversingSound && car->reversingSound->isPlaying()) car->reversingSound->Stop();
}

float CarController::SteerInput() const {
    switch (Ferro::GameSettings::CarController()) {
        // Opposite buttons cancel out: 0 + 1 - 1 = 0. The "Horizontal" axis counts for this
        // control type alone.
        case Ferro::CarControlType::Buttons:
            return Input::GetAxis("Horizontal") + (TouchControls::GetButton("Steer-Right") ? 1.0f : 0.0f) -
                   (TouchControls::GetButton("Steer-Left") ? 1.0f : 0.0f);
        case Ferro::CarControlType::Steering: {
            const CarControlsUI* controls = CarControlsUI::Instance();
            // Without the controls or their wheel the car steers straight.
            return controls && controls->SteeringWheel ? controls->SteeringWheel->input : 0.0f;
        }
        // Gyro and any unlisted value steer by tilt.
        default: return Input::acceleration().x * VehicleSettings::Instance().gyroSensitivity;
    }
}

void CarController::FixedUpdate() {
    VDM_CarController* car = CarScript;
    if (IsLocalPlayer || !car) return;
    // Runs on each physics step, not just when a block arrives, so the last received values keep
    // driving the copy between blocks.
    ZQ::FollowStreamedPose(transform(), correctPlayerPos, correctPlayerRot, currentVelocity, updateTime);
    car->gasInput = gasInput;
    car->boostInput = boostInput;
    car->clutchInput = clutchInput;
    car->idleInput = idleInput;
    car->handbrakeInput = handbrakeInput;
    car->brakeInput = brakeInput;
    car->steerInput = steerInput;
    car->currentGear = gear;
    car->direction = direction;
    car->changingGear = changingGear;
}

void CarController::OnNetworkSerializeView(NetworkStream& stream, const NetworkMessageInfo& info) {
    VDM_CarController* car = CarScript;
    if (stream.IsWriting()) {
        if (!car) return;
        // One flag, seven inputs, two integers, one flag and three motion values make the 14 of
        // StreamLength. The reads below and the fields array rely on this order, so a change here
        // must be made there too.
        stream.SendNext(car->canControl);
        for (float input : {car->gasInput, car->brakeInput, car->steerInput, car->handbrakeInput, car->boostInput,
                            car->clutchInput, car->idleInput})
            stream.SendNext(input);
        stream.SendNext(std::int32_t{car->currentGear});
        stream.SendNext(std::int32_t{car->direction});
        stream.SendNext(car->changingGear);
        stream.SendNext(transform()->position());
        stream.SendNext(transform()->rotation());
        stream.SendNext(rigid ? rigid->velocity() : Vector3{});
        return;
    }
    // The whole block is read before anything is taken, so a block cut short changes nothing.
    const bool control = stream.ReceiveNext(false);
    float inputs[7]{};
    for (float& input : inputs) input = stream.ReceiveNext(0.0f);
    const int nextGear = stream.ReceiveNext(std::int32_t{0});
    const int nextDirection = stream.ReceiveNext(std::int32_t{1});
    const bool nextChangingGear = stream.ReceiveNext(false);
    const Vector3 position = stream.ReceiveNext(Vector3{});
    const Quaternion rotation = stream.ReceiveNext(Quaternion::identity());
    const Vector3 velocity = stream.ReceiveNext(Vector3{});
    // The view is tested first because the owner number is read through it. A local car refuses a
    // block even when the sender matches its owner.
    if (!view_ || info.Sender.ActorNumber != view_->OwnerActorNr || IsLocalPlayer) {
        Debug::LogWarning("CarController: a stream for " + gameObject()->name() + " from actor " +
                          std::to_string(info.Sender.ActorNumber) + ", who does not own it, was dropped.");
        return;
    }
    // Tested after the last read and before the first assignment, which is what makes the block
    // all or nothing.
    if (stream.Failed()) {
        Debug::LogWarning("CarController: a malformed stream for " + gameObject()->name() + " was dropped.");
        return;
    }
    // Goes straight to the script, while the values below wait in this component for FixedUpdate.
    if (car) car->canControl = control;
    // Same order as the sender's list, so inputs[4] is boost. Each value is filtered on its own:
    // one non-finite input keeps its old value while the other six are taken.
    float* fields[7]{&gasInput, &brakeInput, &steerInput, &handbrakeInput, &boostInput, &clutchInput, &idleInput};
    for (int i = 0; i < 7; ++i) ZQ::KeepFinite(*fields[i], inputs[i]);
    gear = nextGear;
    direction = nextDirection;
    changingGear = nextChangingGear;
    ZQ::KeepFinite(correctPlayerPos, position);
    ZQ::KeepFinite(correctPlayerRot, rotation);
    ZQ::KeepFinite(currentVelocity, velocity);
    updateTime = Time::time;
}

void CarController::DisableCarFunction() {
    if (view_) view_->set_enabled(false);
    // ICarExit is an interface, so each match is cast back to the component that Destroy takes.
    for (auto* exit : gameObject()->GetComponents<ICarExit>()) Object::Destroy(dynamic_cast<Component*>(exit));
    set_enabled(false);
}
