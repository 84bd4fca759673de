#pragma once
// OpenableDoor: a hinged door that swings doorOpenAngle degrees about one local axis when the
// player touches it or a car enters its trigger, and then stays open. It will not open until
// its clock (frame time x openSpeed) has passed 3, so not in the first 1.5 s of the scene.
#include "platform/core/MonoBehaviour.h"

class OpenableDoor : public engine::MonoBehaviour {
public:
    enum class OpenAngle { x = 0, y = 1, z = 2 };

    OpenAngle Angle = OpenAngle::y;
    float doorOpenAngle = 90.0f;
    float openSpeed = 2.0f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

    bool IsOpen() const { return open; }

private:
    void TryOpen();
    float PresentAngle() const;

    bool open = false;
    float defaultRotationAngle = 0.0f;
    float currentRotationAngle = 0.0f;
    float openTime = 0.0f;
};
