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

using namespace engine;

namespace {

constexpr float kSnapDistance = 15.0f;  // a copy this far from its owner's pose jumps to it
constexpr float kFollowRate = 5.0f;

// Reads the stream value by value; a value of the wrong type or a missing one spoils the block.
class StreamReader {
public:
    StreamReader(const NetData& values, std::size_t at) : values_(values), at_(at) {}
    bool Bool(bool& out) { return Take<bool>(out); }
    bool Int(int& out) {
        std::int32_t v = 0;
        if (!Take<std::int32_t>(v)) return false;
        out = v;
        return true;
    }
    // A non-finite number leaves out as it was.
    bool Float(float& out) { return Floats(&out, 1); }
    // A vector with any non-finite part leaves out as it was.
    bool Floats(float* out, int count) {
        float v[4]{};
        for (int i = 0; i < count; ++i)
            if (!Take<float>(v[i])) return false;
        if (std::all_of(v, v + count, [](float f) { return std::isfinite(f); })) std::copy(v, v + count, out);
        return true;
    }

private:
    template <class T> bool Take(T& out) {
        if (at_ >= values_.size()) return false;
        const T* v = std::get_if<T>(&values_[at_]);
        if (!v) return false;
        out = *v;
        ++at_;
        return true;
    }
    const NetData& values_;
    std::size_t at_;
};

}  // namespace

void CarController::Awake() {
    CarScript = GetComponent<VDM_CarController>();
    rigid = GetComponent<Rigidbody>();
    view_ = GetComponent<NetworkView>();
    IsLocalPlayer = !ZQ::InOnlineRoom() || !view_ || view_->IsMine();
}

void CarController::Start() {
    if (view_) {
        auto& observed = view_->ObservedComponents;
        const bool present =
            std::any_of(observed.begin(), observed.end(), [this](const Ref<Component>& c) { return c.get() == this; });
        if (!present) observed.emplace_back(this);
    }
    if (IsLocalPlayer) {
        Tolvek::PoliceSystem::VDM_AICarController::set_TargetChase(transform());
        LocalPlayerCar = this;
        LocalPlayerCarState::Car = transform();
        gameObject()->set_name("YOU_" + gameObject()->name());
    } else {
        const int owner = view_ ? view_->OwnerActorNr : 0;
        gameObject()->set_name("Remote_" + std::to_string(owner) + "_" + gameObject()->name());
    }
    ApplyLook();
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
    const std::string* json =
        view_ && !view_->InstantiationData.empty() ? std::get_if<std::string>(&view_->InstantiationData[0]) : nullptr;
    if (json) {
        look->ApplySaveDataJson(*json);
    } else {
        look->ApplyDefaultData();
    }
}

void CarController::Update() {
    VDM_CarController* car = CarScript;
    if (!IsLocalPlayer || !car) return;
    if (!car->canControl || OverrideInputs) {
        HoldIdle();
        return;
    }
    const float vertical = Input::GetAxis("Vertical");
    float gas = vertical + (TouchControls::GetButton("Gas") ? 1.0f : 0.0f);
    car->brakeInput = Mathf::Clamp01(-vertical) + (TouchControls::GetButton("Brake") ? 1.0f : 0.0f);
    car->handbrakeInput = Input::GetKey(KeyCode::Space) || TouchControls::GetButton("Handbrake") ? 1.0f : 0.0f;
    car->steerInput = SteerInput();
    if (car->direction != -1 && (Input::GetKey(KeyCode::F) || TouchControls::GetButton("Nitrous"))) {
        car->boostInput = 2.5f;
        gas = Mathf::Clamp01(gas + 1.0f);
    } else {
        car->boostInput = 1.0f;
    }
    car->gasInput = gas;
}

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
        case Ferro::CarControlType::Buttons:
            return Input::GetAxis("Horizontal") + (TouchControls::GetButton("Steer-Right") ? 1.0f : 0.0f) -
                   (TouchControls::GetButton("Steer-Left") ? 1.0f : 0.0f);
        case Ferro::CarControlType::Steering: {
            const CarControlsUI* controls = CarControlsUI::Instance();
            return controls && controls->SteeringWheel ? controls->SteeringWheel->input : 0.0f;
        }
        default: return Input::acceleration().x * VehicleSettings::Instance().gyroSensitivity;
    }
}

void CarController::FixedUpdate() {
    VDM_CarController* car = CarScript;
    if (IsLocalPlayer || !car) return;
    if (currentVelocity.x != 0.0f || currentVelocity.z != 0.0f) {
        Transform* t = transform();
        const Vector3 predicted = correctPlayerPos + currentVelocity * (Time::time - updateTime);
        if (Vector3::Distance(t->position(), correctPlayerPos) < kSnapDistance) {
            const float k = Time::deltaTime * kFollowRate;
            t->SetPositionAndRotation(Vector3::Lerp(t->position(), predicted, k),
                                      Quaternion::Lerp(t->rotation(), correctPlayerRot, k));
        } else {
            t->SetPositionAndRotation(correctPlayerPos, correctPlayerRot);
        }
    }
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

void CarController::WriteStream(NetData& out) const {
    const VDM_CarController* car = CarScript;
    if (!car) return;
    const Vector3 p = transform()->position();
    const Quaternion r = transform()->rotation();
    const Vector3 v = rigid ? rigid->velocity() : Vector3{};
    out.insert(out.end(), {NetValue{car->canControl},
                           car->gasInput,
                           car->brakeInput,
                           car->steerInput,
                           car->handbrakeInput,
                           car->boostInput,
                           car->clutchInput,
                           car->idleInput,
                           std::int32_t{car->currentGear},
                           std::int32_t{car->direction},
                           NetValue{car->changingGear},
                           p.x,
                           p.y,
                           p.z,
                           r.x,
                           r.y,
                           r.z,
                           r.w,
                           v.x,
                           v.y,
                           v.z});
}

bool CarController::ReadStream(const NetData& values, std::size_t& at, int senderActor) {
    if (!view_ || senderActor != view_->OwnerActorNr || IsLocalPlayer) {
        Debug::LogWarning("CarController: a stream for " + gameObject()->name() + " from actor " +
                          std::to_string(senderActor) + ", who does not own it, was dropped.");
        at += StreamLength;
        return false;
    }
    // Read into locals first so that a block cut short changes nothing.
    bool control = CarScript ? CarScript->canControl : false;
    float inputs[7]{gasInput, brakeInput, steerInput, handbrakeInput, boostInput, clutchInput, idleInput};
    int nextGear = gear, nextDirection = direction;
    bool nextChangingGear = changingGear;
    float pos[3]{correctPlayerPos.x, correctPlayerPos.y, correctPlayerPos.z};
    float rot[4]{correctPlayerRot.x, correctPlayerRot.y, correctPlayerRot.z, correctPlayerRot.w};
    float vel[3]{currentVelocity.x, currentVelocity.y, currentVelocity.z};
    StreamReader in(values, at);
    bool whole = in.Bool(control);
    for (float& input : inputs) whole = whole && in.Float(input);
    whole = whole && in.Int(nextGear) && in.Int(nextDirection) && in.Bool(nextChangingGear) && in.Floats(pos, 3) &&
            in.Floats(rot, 4) && in.Floats(vel, 3);
    at += StreamLength;
    if (!whole) {
        Debug::LogWarning("CarController: a malformed stream for " + gameObject()->name() + " was dropped.");
        return false;
    }
    if (CarScript) CarScript->canControl = control;
    gasInput = inputs[0];
    brakeInput = inputs[1];
    steerInput = inputs[2];
    handbrakeInput = inputs[3];
    boostInput = inputs[4];
    clutchInput = inputs[5];
    idleInput = inputs[6];
    gear = nextGear;
    direction = nextDirection;
    changingGear = nextChangingGear;
    correctPlayerPos = {pos[0], pos[1], pos[2]};
    correctPlayerRot = Quaternion(rot[0], rot[1], rot[2], rot[3]);
    currentVelocity = {vel[0], vel[1], vel[2]};
    updateTime = Time::time;
    return true;
}

void CarController::DisableCarFunction() {
    if (view_) view_->set_enabled(false);
    for (auto* exit : gameObject()->GetComponents<ICarExit>()) Object::Destroy(dynamic_cast<Component*>(exit));
    set_enabled(false);
}
