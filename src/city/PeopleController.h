#pragma once
// PeopleController: a standing crowd figure. It cycles random idle clips of animNames, a new
// one every 3 to 5 s, turns to the point its spawner gives it, and runs for good once its own
// Unit starts to flee.
#include <string>
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/packages/crowd/IStandingCrowdMember.h"

class Unit;

class PeopleController : public engine::MonoBehaviour, public engine::IStandingCrowdMember {
public:
    float timer = 0.0f;
    std::vector<std::string> animNames;
    bool Run = false;
    engine::Ref<::Unit> unit;

    void Start() override;
    void Update() override;

    void SetTarget(engine::Vector3 point) override;
    void FleeAway();
    void SetAnimClip(const std::string& animName);

private:
    void Tick();
};
