#pragma once
// SlidingDoor: a door body that slides openDistance metres along one local axis when a car
// enters the trigger on its object, and slides back once it has stood open for 4 s.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class SlidingDoor : public engine::MonoBehaviour {
public:
    enum class OpenDirection { x = 0, y = 1, z = 2 };

    OpenDirection direction = OpenDirection::y;
    float openDistance = 3.0f;
    float openSpeed = 2.0f;
    engine::Ref<engine::Transform> doorBody;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    bool IsOpen() const { return open; }

private:
    bool open = false;
    float openTime = 0.0f;
    engine::Vector3 defaultDoorPosition;
};
