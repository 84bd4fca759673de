#pragma once
// A flat meshed world for the police: the local player (a character that may sit in a car), police
// cars driven by the chase driver, and officers on foot.
#include <string>

#include "../platform/packages/vehicle/CarFixture.h"
#include "city/NpcHealth.h"
#include "city/PoliceChaser.h"
#include "city/PoliceOfficerAI.h"
#include "core/contracts/ILocalCharacter.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/packages/character/ThirdPersonController.h"
#include "platform/physics/CapsuleCollider.h"

namespace police_test {

using namespace engine;
using namespace Tolvek::PoliceSystem;

class FakePlayer : public MonoBehaviour, public ILocalCharacter {
public:
    bool seated = false;
    bool SeatedInCar() const override { return seated; }
};

class ChaseTest : public engine::testing::CarTest {
protected:
    ~ChaseTest() override { Physics::ResetForTests(); }

    // The ground (meshed for the agents) and the player on foot at position.
    void World(Vector3 playerAt = {0, 0, 0}) {
        LoadScene("Chase", [] {
            // Road, as the police cars' agents need.
            for (int i = -1; i < 2; ++i)
                Box("Ground", {0, -0.5f, 200.0f * static_cast<float>(i)}, {200, 1, 200})
                    ->gameObject()
                    ->AddComponent<NavMeshModifier>()
                    ->area = NavMesh::RoadArea;
            GameObject::Create("NavMesh")->AddComponent<NavMeshSurface>();
        });
        GameObject* go = GameObject::Create("Player");
        go->set_tag("Player");
        go->transform()->set_position(playerAt);
        go->AddComponent<Rigidbody>()->set_isKinematic(true);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->set_height(1.8f);
        capsule->set_center({0, 0.9f, 0});
        body = go->AddComponent<character::ThirdPersonController>();
        player = go->AddComponent<FakePlayer>();
        ILocalCharacter::SetLocal(player);
        VDM_AICarController::set_TargetChase(go->transform());
    }

    static PoliceOfficerAI* Officer(Vector3 at, NpcType kind = NpcType::Police) {
        GameObject* go = GameObject::Create(kind == NpcType::Police ? "Officer" : "Gang Member");
        go->transform()->set_position(at);
        go->AddComponent<NavMeshAgent>()->set_speed(4.0f);
        go->AddComponent<NpcHealth>()->npcType = kind;
        auto* officer = go->AddComponent<PoliceOfficerAI>();
        officer->NpcBehavior = kind;
        GameObject* barrel = GameObject::Create("GunBarrel");
        barrel->transform()->SetParent(go->transform(), false);
        barrel->transform()->set_localPosition({0, 1.4f, 0.5f});
        officer->GunBarrel = barrel->transform();
        return officer;
    }

    // A police car chasing the target from position, facing +z.
    PoliceChaser* PoliceCar(Vector3 at, const std::string& name = "Police Car") {
        VDM_CarController* car = MakeCar(name, at);
        auto* chaser = car->gameObject()->AddComponent<PoliceChaser>();
        chaser->_AIType = VDM_AICarController::AIType::ChaseTarget;
        return chaser;
    }

    FakePlayer* player = nullptr;
    character::ThirdPersonController* body = nullptr;
};

}  // namespace police_test
