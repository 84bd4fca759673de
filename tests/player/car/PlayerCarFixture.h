#pragma once
// A world with a wide floor and the drivable car templates registered; a fake local player
// that can sit in a car; a fake entry on a car that counts exits.
#include <string>

#include "core/contracts/ILocalCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"
#include "player/car/CarController.h"
#include "player/car/CarDamageHandler.h"
#include "player/car/ICarExit.h"
#include "player/car/ILocalCarDriver.h"
#include "player/car/PlayerCars.h"
#include "player/enterexit/EnterExitCar.h"

namespace carstest {

class FakeDriver : public engine::MonoBehaviour, public ILocalCharacter, public ILocalCarDriver {
public:
    bool seated = false;
    float health = 100.0f;
    int deaths = 0;
    bool SeatedInCar() const override { return seated; }
    void SetCurrentHealth(float value) override { health = value; }
    void RaiseOnDead() override { ++deaths; }
};

class FakeExit : public engine::MonoBehaviour, public ICarExit {
public:
    static inline int exits = 0;  // kept when the car is destroyed
    void GetOut() override { ++exits; }
};

class PlayerCarTest : public engine::testing::EngineTest {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        ZQ::RegisterPlayerCars();
        for (int i = 0; i < 10; ++i) Box("Floor", {0, -0.5f, 200.0f * static_cast<float>(i) - 100.0f}, {200, 1, 200});
    }
    static engine::BoxCollider* Box(const std::string& name, engine::Vector3 position, engine::Vector3 size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->set_position(position);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->set_size(size);
        return box;
    }
    static CarController* Spawn(const std::string& path = "Cars/Car-01", engine::Vector3 at = {0, 0.2f, 0}) {
        engine::GameObject* car = engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>(path), at,
                                                              engine::Quaternion::identity());
        // A driver sits in: the car's entry gives it control and keeps its engine running.
        if (auto* entry = car->GetComponent<EnterExitCar>()) entry->IsDriverIn = true;
        return car->GetComponent<CarController>();
    }
    static CarDamageHandler* Damage(const CarController* car) {
        return car->gameObject()->GetComponentInChildren<CarDamageHandler>(true);
    }
    FakeDriver* LocalDriver(bool seated) {
        auto* driver = engine::GameObject::Create("Player")->AddComponent<FakeDriver>();
        driver->seated = seated;
        ILocalCharacter::SetLocal(driver);
        return driver;
    }
    void Frames(int count) { Step(count, kStep); }
};

}  // namespace carstest
