#pragma once
// A trigger volume round an inside place. The player walking in brings the character camera
// closer ("In-Door") until it walks out again; a driven car inside hides the exit button.
#include "platform/core/MonoBehaviour.h"

class IndoorZone : public engine::MonoBehaviour {
public:
    static constexpr const char* kCameraState = "In-Door";

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void Crossed(engine::Collider* other, bool entered);
};
